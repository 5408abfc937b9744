/*
 * Models a hand as a palm and five fingers skinned to bones that run through given joints. AddHand
 * lays the hand bone with PalmOf, lofts the palm on it and has AddFinger hang a chain of bones
 * from it for each finger. BuildHandModel feeds it the joints of a default body, moved into the
 * palm's own frame, to make a hand that stands alone.
 */
#include "app/characters/hand_model.h"

#include "app/motion/human_pose.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Kivra::App {

using namespace Engine;
using namespace Stage::SDK;

namespace {

// This is the distance between the two wrists in the list, so it holds only while the left hand's
// joints directly follow the right's.
constexpr std::size_t kJointsPerHand = Joints::LeftWrist - Joints::RightWrist;

struct Finger {
    const char* Name;
    /// At each joint, and just before the tip. Metres.
    std::array<float, 4> Radii;
};

// The order must match that of Joints::HandStrips, which AddHand indexes by the position of the
// finger.
constexpr Finger kFingers[] = {
    {"Thumb", {0.0185f, 0.0135f, 0.0115f, 0.0095f}},  {"Index", {0.0115f, 0.0100f, 0.0088f, 0.0076f}},
    {"Middle", {0.0118f, 0.0103f, 0.0090f, 0.0078f}}, {"Ring", {0.0112f, 0.0097f, 0.0086f, 0.0074f}},
    {"Little", {0.0104f, 0.0089f, 0.0079f, 0.0068f}},
};

/// Here Width is half the palm's thickness, and Front is towards the thumb.
constexpr Section kPalm[] = {
    {-0.004f},
    {0.002f, 0.016f, 0.021f, 0.021f},
    {0.020f, 0.019f, 0.032f, 0.031f},
    {0.048f, 0.017f, 0.040f, 0.039f},
    {0.076f, 0.014f, 0.042f, 0.039f},
    {0.093f, 0.011f, 0.038f, 0.027f},
    {0.101f},
};

// Aims from the wrist to the midpoint of the middle and ring knuckles, with the side turned from
// the little finger to the index. Either hand will do: the right hand's indices are made relative
// to its wrist, and `joints` starts at a wrist.
Pose PalmOf(std::span<const Vec3> joints) {
    const auto knuckle = [&](int joint) { return joints[joint - Joints::RightWrist]; };
    const Vec3 centre = (knuckle(Joints::RightMiddleProximal) + knuckle(Joints::RightRingProximal)) * 0.5f;
    return PoseAlong(joints[0], centre, knuckle(Joints::RightIndexProximal) - knuckle(Joints::RightPinkyProximal));
}

/// `joints` are the finger's three and its tip.
void AddFinger(SkinBuilder& skin, int hand, const std::string& name, const std::array<float, 4>& radii,
               std::span<const Vec3> joints, Loft loft) {
    constexpr std::array kSegments{"Proximal", "Intermediate", "Distal"};
    const Vec3 acrossPalm = skin.PoseOf(hand).Rotation * kRight;
    int parent = hand;
    float length = 0;
    for (std::size_t i = 0; i < kSegments.size(); ++i) {
        const int bone = skin.AddBone(name + kSegments[i], parent, PoseAlong(joints[i], joints[i + 1], acrossPalm));
        length = glm::distance(joints[i], joints[i + 1]);
        loft.In(skin.PoseOf(bone));
        // The finger starts 18 mm behind its knuckle, within the palm, so that no gap shows where
        // they meet.
        if (i == 0) loft.Add({-0.018f}).Add(Section::Round(-0.011f, radii[0] * 0.85f));
        // The ring at a joint is shared by the bones on both sides of it, while the next ring
        // belongs to this bone alone.
        loft.Follow(parent, bone, 0.5f).Add(Section::Round(0, radii[i]));
        // The ring is slightly thinner than the mean of its neighbours: for the index finger's
        // first segment, (0.0115 + 0.0100) * 0.49 is 0.0105 against 0.01075.
        loft.Follow(bone).Add(Section::Round(length * 0.45f, (radii[i] + radii[i + 1]) * 0.49f));
        parent = bone;
    }
    // `length` still holds the last segment's, so the loft closes 1 mm beyond the tip.
    skin.Add(loft.Add(Section::Round(length - 0.004f, radii.back() * 0.85f)).Add({length + 0.001f}));
    skin.AddBone(name + "Tip", parent, {joints.back(), skin.PoseOf(parent).Rotation});
}

}  // namespace

int AddHand(SkinBuilder& skin, int parent, const std::string& side, std::span<const Vec3> joints, const Color& color,
            int fingerSides) {
    const int hand = skin.AddBone(side + "Hand", parent, PalmOf(joints));
    Loft palm = skin.LoftOn(hand, 2 * fingerSides, color, 0.25f);
    for (const Section& section : kPalm) palm.Add(section);
    skin.Add(palm);

    for (std::size_t i = 0; i < std::size(kFingers); ++i) {
        AddFinger(skin, hand, side + kFingers[i].Name, kFingers[i].Radii, joints.subspan(Joints::HandStrips[2 * i], 4),
                  skin.LoftOn(hand, fingerSides, color));
    }
    return hand;
}

void BuildHandModel(Node& model, HandType hand, const Color& color) {
    const bool isLeft = hand == HandType::LeftHand;
    SkeletonJoints body = JointsOf({});
    const std::span<Vec3> joints =
        std::span(body).subspan(isLeft ? Joints::LeftWrist : Joints::RightWrist, kJointsPerHand);
    // Taken before the loop, which overwrites the joints that it is computed from. Afterwards the
    // wrist is at the origin.
    const Pose palm = PalmOf(joints);
    for (Vec3& joint : joints) joint = Inverse(palm.Rotation) * (joint - palm.Position);

    SkinBuilder skin;
    const int wrist = AddHand(skin, SkinBuilder::kNoParent, isLeft ? "Left" : "Right", joints, kWhite, 12);
    skin.Add(skin.LoftOn(wrist, 16, kWhite).AddBall({0.02f, 0.026f, 0.027f}));
    skin.Build(model);
    model.FindComponent<SkinnedMeshRenderer>()->SetSharedMaterial(Material::Lit(color));
}

}  // namespace Kivra::App
