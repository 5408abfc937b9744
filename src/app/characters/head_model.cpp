/*
 * Shapes a head from lofts and balls fixed to a single bone. AddHead sets up a HeadShapes with the
 * builder, the bone and the design's scale, adds skull, nose and hair, and then calls
 * AddHalfOfFace once for each side. Features that sit on the face get their depth from OnFace,
 * which reads the skull's own sections, so they follow when the skull is reshaped.
 */
#include "app/characters/head_model.h"

#include <algorithm>

namespace Kivra::App {

using namespace Engine;

namespace {

// Metres from the head bone, for a head of the usual size.

constexpr Section kSkull[] = {
    {-0.046f, 0, 0, 0, 0.060f},
    {-0.040f, 0.024f, 0.021f, 0.030f, 0.060f},
    {-0.020f, 0.047f, 0.044f, 0.052f, 0.045f},
    {0.010f, 0.062f, 0.068f, 0.068f, 0.025f},
    {0.045f, 0.071f, 0.081f, 0.086f, 0.012f},
    {0.082f, 0.074f, 0.082f, 0.098f, 0.008f},
    {0.112f, 0.075f, 0.085f, 0.100f, 0.006f},
    {0.143f, 0.065f, 0.075f, 0.086f, 0.003f},
    {0.165f, 0.044f, 0.050f, 0.058f},
    {0.176f},
};

/// From the hairline to the crown, along an axis that leans back.
constexpr Section kHair[] = {
    {-0.002f, 0.070f, 0.094f, 0.084f},
    {0.002f, 0.079f, 0.106f, 0.094f},
    {0.035f, 0.084f, 0.106f, 0.099f},
    {0.070f, 0.075f, 0.088f, 0.086f},
    {0.100f, 0.052f, 0.059f, 0.058f},
    {0.115f, 0.026f, 0.029f, 0.029f},
    {0.119f},
};

// The last number of a section moves it forward, which is what puts the nose on the front of the
// face.
constexpr Section kNose[] = {
    {0.036f, 0, 0, 0, 0.095f},
    {0.040f, 0.014f, 0.016f, 0.01f, 0.091f},
    {0.048f, 0.014f, 0.023f, 0.01f, 0.090f},
    {0.066f, 0.009f, 0.016f, 0.01f, 0.087f},
    {0.090f, 0.007f, 0.008f, 0.01f, 0.085f},
    {0.100f, 0, 0, 0, 0.086f},
};

constexpr Color kEyeWhite{0.97f, 0.97f, 0.95f};
constexpr Color kPupil{0.09f, 0.08f, 0.1f};

/// The point of the face that is seen at (x, y) from the front.
Vec3 OnFace(float x, float y) {
    // `y` must lie between the lowest and the highest section, as both neighbours are read. For y
    // = 0.080 they are the sections at 0.045 and 0.082, and the blend is 0.035 / 0.037, about
    // 0.95.
    const Section* above = std::ranges::find_if(kSkull, [y](const Section& section) { return section.Y > y; });
    const Section* below = above - 1;
    const auto at = [&](float Section::*size) {
        return std::lerp(below->*size, above->*size, (y - below->Y) / (above->Y - below->Y));
    };
    // The front of a section is treated as half an ellipse, so `x` may not exceed its width. At
    // (0.031, 0.080) the width is 0.0738 and `across` 0.42, which gives a depth of 0.0082 + 0.0819
    // * 0.908, about 0.083.
    const float across = x / at(&Section::Width);
    return {x, y, at(&Section::Z) + at(&Section::Front) * std::sqrt(1 - across * across)};
}

/// Places shapes on the head bone, at the size of the design.
struct HeadShapes {
    Loft Start(int sides, const Color& color, const Vec3& position, const Vec3& euler) const {
        // The offset is added along the model's axes and is not turned with the bone. Lengths are
        // scaled but angles are not: with a size of 1.17, a height of 0.080 becomes 0.0936.
        const Pose frame{Skin.PoseOf(Bone).Position + position * Size, FromEuler(euler)};
        return Skin.LoftOn(Bone, sides, color).In(frame);
    }

    void Add(std::span<const Section> sections, int sides, const Color& color, const Vec3& position = kZero,
             const Vec3& euler = kZero) const {
        Loft loft = Start(sides, color, position, euler);
        for (const Section& s : sections)
            loft.Add({s.Y * Size, s.Width * Size, s.Front * Size, s.Back * Size, s.Z * Size});
        Skin.Add(loft);
    }

    void AddBall(const Vec3& radii, int sides, const Color& color, const Vec3& position,
                 const Vec3& euler = kZero) const {
        Skin.Add(Start(sides, color, position, euler).AddBall(radii * Size));
    }

    // Being a reference, it lets the const methods add to the caller's builder.
    SkinBuilder& Skin;
    int Bone;
    float Size;
};

/// `side` is 1 on the right and -1 on the left.
void AddHalfOfFace(const HeadShapes& shapes, float side, const MannequinDesign& design) {
    // Laid on its back, a ball shows the viewer its roundest outline.
    const Vec3 eye = OnFace(0.031f * side, 0.080f);
    // The white reaches about 4 mm in front of the face (0.005 - 0.001) and the pupil about 6 mm
    // (0.003 + 0.003), so the pupil is not buried in the white.
    shapes.AddBall({0.0155f, 0.005f, 0.009f}, 10, kEyeWhite, eye - kForward * 0.001f, {90, 24 * side, 0});
    shapes.AddBall({0.0085f, 0.003f, 0.0088f}, 10, kPupil, eye + kForward * 0.003f, {90, 18 * side, 0});
    // The long axis is rolled to lie across the face, by 89 degrees on the right and 91 on the
    // left, which makes the eyebrows mirror each other.
    shapes.AddBall({0.003f, 0.019f, 0.004f}, 6, design.Hair, OnFace(0.032f * side, 0.101f), {0, 25 * side, 90 - side});
    shapes.AddBall({0.007f, 0.024f, 0.014f}, 8, design.Skin, {0.074f * side, 0.06f, 0}, {-12, -20 * side, -10 * side});

    const Color lips{design.Skin.r * 0.75f, design.Skin.g * 0.5f, design.Skin.b * 0.52f};
    // Each half of the mouth is centred 10 mm from the middle but reaches 17 mm along its length,
    // so the two overlap and leave no gap.
    shapes.AddBall({0.0038f, 0.017f, 0.004f}, 6, lips, OnFace(0.01f * side, 0.015f), {0, 11 * side, 90 + 13 * side});

    if (design.Hairstyle == Hairstyle::Bunches) {
        shapes.AddBall(Vec3(0.04f), 10, design.Hair, {0.078f * side, 0.158f, -0.03f});
    }
}

}  // namespace

void AddHead(SkinBuilder& skin, int head, const MannequinDesign& design) {
    const HeadShapes shapes{skin, head, design.Head};
    shapes.Add(kSkull, 20, design.Skin);
    shapes.Add(kNose, 8, design.Skin);
    shapes.Add(kHair, 20, design.Hair, {0, 0.079f, 0.002f}, {-35, 0, 0});
    if (design.Hairstyle == Hairstyle::Bun) shapes.AddBall(Vec3(0.046f), 12, design.Hair, {0, 0.165f, -0.095f});
    for (const float side : {-1.0f, 1.0f}) AddHalfOfFace(shapes, side, design);
}

}  // namespace Kivra::App
