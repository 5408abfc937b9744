/*
 * Models a jointed figure at the reference height and scales it once, at the end. Joint positions
 * from a bind pose place the bones; lofts and balls are then hung on them, stiff along the limbs
 * and blended between bones in the trunk, the neck and the shoulders. Sculptor carries the joints
 * and the growing skin through these steps. A bone must be added before its children and before
 * the shapes that follow it.
 */
#include "app/characters/mannequin.h"

#include "app/characters/hand_model.h"
#include "app/characters/head_model.h"

namespace Kivra::App {

using namespace Engine;
using namespace Stage::SDK::Joints;

namespace {

// Lengths are metres at the reference height. Along a limb, Y is a share of the bone's length.

constexpr Section kUpperArm[] = {
    {0, 0.045f, 0.048f, 0.048f},
    {0.17f, 0.050f, 0.053f, 0.053f},
    {0.36f, 0.046f, 0.050f, 0.050f},
    {0.58f, 0.041f, 0.048f, 0.044f},
    {0.82f, 0.036f, 0.038f, 0.038f},
    {0.96f, 0.032f, 0.032f, 0.033f},
    {1},
};
// Closed in a point at both ends. The upper arm and the thigh start open instead, because the ball
// at their joint is as wide as their first section.
constexpr Section kForearm[] = {
    {0},
    {0.05f, 0.032f, 0.032f, 0.033f},
    {0.25f, 0.038f, 0.041f, 0.039f},
    {0.50f, 0.033f, 0.035f, 0.034f},
    {0.80f, 0.024f, 0.027f, 0.027f},
    {0.96f, 0.021f, 0.024f, 0.024f},
    {0.98f},
};
constexpr Section kThigh[] = {
    {0, 0.074f, 0.080f, 0.082f},
    {0.18f, 0.079f, 0.086f, 0.086f},
    {0.42f, 0.073f, 0.082f, 0.076f},
    {0.68f, 0.061f, 0.068f, 0.062f},
    {0.88f, 0.051f, 0.054f, 0.051f},
    {0.97f, 0.047f, 0.048f, 0.046f},
    {1},
};
// Ends at 0.94 of the bone and leaves the rest to the ankle ball that AddLeg adds.
constexpr Section kShin[] = {
    {0},
    {0.03f, 0.046f, 0.047f, 0.045f},
    {0.16f, 0.049f, 0.046f, 0.058f},
    {0.33f, 0.052f, 0.045f, 0.068f},
    {0.55f, 0.042f, 0.038f, 0.050f},
    {0.78f, 0.032f, 0.032f, 0.035f},
    {0.93f, 0.030f, 0.032f, 0.032f},
    {0.94f},
};

/// From the heel forwards, at the height of the toe joint: Front is the instep and Back the sole.
constexpr Section kShoe[] = {
    {-0.066f},
    {-0.060f, 0.022f, 0.036f, 0.012f},
    {-0.036f, 0.035f, 0.062f, 0.014f},
    {0.005f, 0.038f, 0.066f, 0.014f},
    {0.045f, 0.041f, 0.056f, 0.014f},
    {0.090f, 0.045f, 0.038f, 0.014f},
    {0.130f, 0.047f, 0.028f, 0.014f},
    {0.168f, 0.041f, 0.022f, 0.013f},
    {0.192f, 0.025f, 0.012f, 0.010f},
    {0.198f},
};
// In the model's space: 6 cm down and 13 cm forwards. The z part also places the shoe's frame and
// is the Y in kShoe beyond which sections follow the toes, so a change here calls for a look at
// that table.
constexpr Vec3 kAnkleToToes{0, -0.06f, 0.13f};
constexpr Color kSoleColor{0.93f, 0.92f, 0.89f};

// The numbers index the SkeletonJoints. The name is the prefix of that side's bone names, which
// SkinBuilder::Build maps by name in the end.
struct Side {
    const char* Name;
    int Shoulder, Elbow, Hand, Hip, Knee, Ankle;
};

constexpr Side kSides[] = {
    {"Left", LShoulder, LElbow, LeftWrist, LHip, LKnee, LAnkle},
    {"Right", RShoulder, RElbow, RightWrist, RHip, RKnee, RAnkle},
};

Color Shaded(const Color& color) { return {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f}; }

// The height is put back to the reference because the finished skin is multiplied by the design's
// Scale(); otherwise it would count twice. The other proportions go on to JointsOf unchanged.
SkeletonJoints BindJoints(Physique physique) {
    constexpr ArmPose kArm{.Raise = 24, .Elbow = 14};
    constexpr LegPose kLeg{.Raise = 4, .Spread = 2, .Knee = 8, .Ankle = -4};
    physique.Height = Physique::kReferenceHeight;
    return JointsOf({.LeftArm = kArm, .RightArm = kArm, .LeftLeg = kLeg, .RightLeg = kLeg}, physique);
}

class Sculptor {
public:
    explicit Sculptor(const MannequinDesign& design) : _design(design), _joints(BindJoints(design.Build)) {}

    // To be run once per Sculptor, as a second run would add the bones and shapes again.
    void Build(Node& model) {
        const int hips = AddTrunkBone("Hips", SkinBuilder::kNoParent, 0);
        const int spine = AddTrunkBone("Spine", hips, 0.11f);
        const int chest = AddTrunkBone("Chest", spine, 0.23f);
        const int upperChest = AddTrunkBone("UpperChest", chest, 0.36f);
        const int neck = AddTrunkBone("Neck", upperChest, 0.56f);
        const int head = AddTrunkBone("Head", neck, 0.65f);
        AddTrunk(hips, spine, chest, upperChest);
        AddNeck(upperChest, neck, head);
        AddHead(_skin, head, _design);
        for (const Side& side : kSides) {
            AddArm(side, upperChest);
            AddLeg(side, hips);
        }
        _skin.Build(model, _design.Build.Scale());
    }

private:
    // Heights count from the hips, not from the parent, and stretch with the torso: at a Torso of
    // 0.96, the head sits 0.65 * 0.96 = 0.624 above the hips.
    int AddTrunkBone(const char* name, int parent, float aboveHips) {
        return _skin.AddBone(name, parent, {_joints[MidHip] + kUp * aboveHips * _design.Build.Torso});
    }

    // One loft in the hips' frame, up to the collar. A section blends at most two bones, so the
    // shares move step by step from the hips to the upper chest, and a bend spreads over the waist
    // and ribs.
    void AddTrunk(int hips, int spine, int chest, int upperChest) {
        const Physique& build = _design.Build;
        Loft trunk = _skin.LoftOn(hips, 20, _design.Trousers, 0.15f);
        // Sideways and front-to-back girths have separate factors, so a design can be broad
        // without being deep. Y stretches with the torso as the bones do, which keeps the sections
        // beside the bones they follow.
        const auto add = [&](float width, float depth, const Section& s) {
            trunk.Add({s.Y * build.Torso, s.Width * width, s.Front * depth, s.Back * depth, s.Z});
        };
        // Averages ease one girth into the next: hips of 1.06 over a waist of 1 give a belt of
        // 1.03.
        const float belt = (build.Hips + _design.Waist) / 2;
        const float ribs = (build.Shoulders + _design.Waist) / 2;
        add(1, 1, {-0.092f});
        add(build.Hips, 1, {-0.080f, 0.045f, 0.045f, 0.060f});
        add(build.Hips, belt, {-0.035f, 0.122f, 0.076f, 0.102f});
        add(build.Hips, belt, {0.020f, 0.150f, 0.088f, 0.112f});
        add(belt, belt, {0.085f, 0.146f, 0.092f, 0.092f});
        // A colour starts at the section before it, so the belt reaches from 0.085 to 0.112, where
        // the top begins.
        trunk.Paint(_design.Accent).Follow(hips, spine, 0.3f);
        add(belt, belt, {0.112f, 0.138f, 0.091f, 0.084f});
        trunk.Paint(_design.Top).Follow(hips, spine, 0.85f);
        add(_design.Waist, _design.Waist, {0.180f, 0.130f, 0.092f, 0.078f});
        trunk.Follow(chest, upperChest, 0.25f);
        add(ribs, (_design.Chest + _design.Waist) / 2, {0.265f, 0.139f, 0.101f, 0.084f});
        trunk.Follow(chest, upperChest, 0.6f);
        add(build.Shoulders, _design.Chest, {0.340f, 0.150f, 0.118f, 0.094f});
        trunk.Follow(chest, upperChest, 0.9f);
        add(build.Shoulders, _design.Chest, {0.400f, 0.158f, 0.120f, 0.099f});
        trunk.Follow(upperChest);
        add(build.Shoulders, _design.Chest, {0.465f, 0.170f, 0.100f, 0.097f});
        add(build.Shoulders, 1, {0.520f, 0.184f, 0.072f, 0.082f});
        add(build.Shoulders, 1, {0.553f, 0.168f, 0.054f, 0.066f});
        // From here the shoulder and chest factors no longer apply, because AddNeck's sections
        // ignore them too and the collar has to fit the neck.
        add(1, 1, {0.582f, 0.066f, 0.051f, 0.060f});
        trunk.Paint(_design.Accent);
        add(1, 1, {0.594f, 0.055f, 0.050f, 0.055f});
        add(1, 1, {0.595f});
        _skin.Add(trunk);
    }

    void AddNeck(int upperChest, int neck, int head) {
        Loft loft = _skin.LoftOn(neck, 12, _design.Skin);
        // Starts open, 1 cm above the neck bone and so below the point that closes the collar.
        // Following the upper chest holds this end still in the collar while the neck turns.
        loft.Follow(upperChest).Add(Section::Round(0.01f, 0.049f));
        loft.Follow(neck).Add(Section::Round(0.055f, 0.043f));
        _skin.Add(loft.Follow(neck, head, 0.6f).Add({0.12f, 0.05f, 0.047f, 0.06f}).Add({0.14f}));
    }

    /// A bone from one joint to the next: a ball on the first, and the sections between the two.
    int AddSegment(const std::string& name, int parent, int from, int to, std::span<const Section> sections,
                   const Color& color, const Vec3& ball, const Color& ballColor) {
        const int bone = _skin.AddBone(name, parent, PoseAlong(_joints[from], _joints[to]));
        const float length = glm::distance(_joints[from], _joints[to]);
        const float girth = _design.Limbs;
        Loft loft = _skin.LoftOn(bone, 12, color);
        // On a bone of 0.3 m, a section at 0.58 lands at 0.174 m. Limbs changes the thickness
        // alone, so the joints stay where they are.
        for (const Section& s : sections) loft.Add({s.Y * length, s.Width * girth, s.Front * girth, s.Back * girth});
        _skin.Add(loft);
        // Centred on the first joint, and multiplied by the same girth so that ball and limb keep
        // fitting each other.
        _skin.Add(_skin.LoftOn(bone, 12, ballColor).AddBall(ball * girth));
        return bone;
    }

    void AddArm(const Side& side, int upperChest) {
        const std::string name = side.Name;
        const Vec3& shoulder = _joints[side.Shoulder];
        const int collarBone =
            _skin.AddBone(name + "Shoulder", upperChest, PoseAlong(Lerp(_joints[Neck], shoulder, 0.15f), shoulder));
        const int upperArm = AddSegment(name + "UpperArm", collarBone, side.Shoulder, side.Elbow, kUpperArm,
                                        _design.Top, {0.045f, 0.043f, 0.049f}, _design.Top);
        const int forearm = AddSegment(name + "LowerArm", upperArm, side.Elbow, side.Hand, kForearm, _design.Skin,
                                       Vec3(0.035f), Shaded(_design.Skin));
        // The span begins at this side's wrist, so its index 0 is the wrist. The bone that comes
        // back carries the wrist ball.
        const int hand = AddHand(_skin, forearm, name, std::span(_joints).subspan(side.Hand), _design.Skin, 6);
        _skin.Add(_skin.LoftOn(hand, 10, Shaded(_design.Skin)).AddBall(Vec3(0.023f)));

        // Hidden in the chest, until a wider person draws the arm away from it.
        const float reach = glm::distance(_skin.PoseOf(collarBone).Position, shoulder);
        // This has to be a copy: Add answers a reference to the temporary from LoftOn, which is
        // gone after the statement.
        Loft bridge = _skin.LoftOn(collarBone, 8, _design.Top).Add(Section::Round(reach * 0.4f, 0.044f));
        _skin.Add(bridge.Follow(collarBone, upperArm, 0.35f)
                      .Add(Section::Round(reach * 0.9f, 0.04f))
                      .Follow(upperArm)
                      .Add({reach}));
    }

    void AddLeg(const Side& side, int hips) {
        const std::string name = side.Name;
        const int thigh = AddSegment(name + "UpperLeg", hips, side.Hip, side.Knee, kThigh, _design.Trousers,
                                     {0.074f, 0.08f, 0.081f}, _design.Trousers);
        const int shin = AddSegment(name + "LowerLeg", thigh, side.Knee, side.Ankle, kShin, _design.Trousers,
                                    Vec3(0.05f), Shaded(_design.Trousers));
        const Vec3& ankle = _joints[side.Ankle];
        const int foot = _skin.AddBone(name + "Foot", shin, PoseAlong(ankle, ankle + kAnkleToToes, kUp));
        const int toes = _skin.AddBone(name + "Toes", foot, {ankle + kAnkleToToes});
        _skin.Add(_skin.LoftOn(foot, 10, Shaded(_design.Skin)).AddBall({0.03f, 0.036f, 0.04f}));
        AddShoe(foot, toes);
    }

    void AddShoe(int foot, int toes) {
        const Vec3 toeJoint = _skin.PoseOf(toes).Position;
        // Level, unlike the foot bone, and starting right below the ankle, so the toe joint lies
        // at Y = 0.13. Up serves as the front because y is kForward here, and the default front
        // would leave nothing at right angles to it.
        const Pose frame = PoseAlong(toeJoint - kForward * kAnkleToToes.z, toeJoint, kUp);
        Loft upper = Loft(frame, 12, 0.2f).Paint(_design.Accent);
        Loft sole = Loft(frame, 8, 0.7f).Paint(kSoleColor);
        for (const Section& s : kShoe) {
            // The section at 0.130 still follows the foot and the one at 0.168 the toes, so the
            // shoe bends between them.
            const float bend = s.Y > kAnkleToToes.z ? 1 : 0;
            // Takes the depth away where the width is zero; otherwise the points of a closing
            // section would lie apart along z.
            const float grown = s.Width > 0 ? 1.0f : 0.0f;
            upper.Follow(foot, toes, bend).Add(s);
            // Centred at -0.011 and 9 mm deep either way, the sole spans -0.020 to -0.002. It thus
            // reaches 6 mm below the upper, whose lowest point is at -0.014.
            sole.Follow(foot, toes, bend).Add({s.Y * 1.02f, s.Width * 1.08f, 0.009f * grown, 0.009f * grown, -0.011f});
        }
        _skin.Add(upper);
        _skin.Add(sole);
    }

    // Held by reference, so the design must outlive the Sculptor.
    const MannequinDesign& _design;
    SkeletonJoints _joints;
    SkinBuilder _skin;
};

}  // namespace

void BuildMannequin(Node& model, const MannequinDesign& design) { Sculptor(design).Build(model); }

}  // namespace Kivra::App
