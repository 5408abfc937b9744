#include "app/motion/human_pose.h"

#include <algorithm>

namespace Kivra::App {

using namespace Engine;
using namespace Stage::SDK::Joints;

namespace {

// Lengths are metres at the reference height. Limbs are worked out for the right side, and mirrored for the left.

constexpr float kHalfShoulders = 0.18f;
constexpr float kHalfHips = 0.09f;
constexpr float kHipsToWaist = 0.12f;
constexpr float kWaistToShoulders = 0.39f;
constexpr float kShouldersToHead = 0.14f;
constexpr float kUpperArm = 0.29f;
constexpr float kForearm = 0.255f;
constexpr float kThigh = 0.43f;
constexpr float kShin = 0.41f;
/// From the tracked points of a foot down to the floor.
constexpr float kSole = 0.02f;

/// In the space of a hanging right hand: the fingers point down, the thumb forwards and the palm left.
struct Finger {
    Vec3 Base;
    std::array<float, 3> Lengths;
    /// The bend of each joint in a fist.
    std::array<float, 3> FistAngles;
    /// How many times the spread it fans out towards the thumb.
    float Fan;
};

constexpr Finger kFingers[] = {
    {{-0.008f, -0.024f, 0.019f}, {0.042f, 0.032f, 0.026f}, {25, 40, 60}, 1.5f},
    {{0, -0.092f, 0.029f}, {0.040f, 0.024f, 0.021f}, {80, 100, 65}, 1},
    {{0.002f, -0.095f, 0.008f}, {0.044f, 0.028f, 0.022f}, {85, 100, 65}, 0},
    {{0, -0.090f, -0.012f}, {0.041f, 0.026f, 0.022f}, {85, 100, 65}, -1},
    {{-0.003f, -0.081f, -0.030f}, {0.032f, 0.019f, 0.019f}, {85, 100, 65}, -2},
};

struct SideJoints {
    float Mirror;
    int Shoulder, Elbow, Wrist, Hand, Hip, Knee, Ankle, BigToe, SmallToe, Heel, Eye, Ear;
};

constexpr SideJoints kLeftSide{-1,     LShoulder, LElbow,    LWrist, LeftWrist, LHip, LKnee,
                               LAnkle, LBigToe,   LSmallToe, LHeel,  LEye,      LEar};
constexpr SideJoints kRightSide{1,      RShoulder, RElbow,    RWrist, RightWrist, RHip, RKnee,
                                RAnkle, RBigToe,   RSmallToe, RHeel,  REye,       REar};

/// A walk outwards along a chain of bones. Its steps and turns are those of the right side.
class Chain {
public:
    Chain Mirrored(float mirror) const {
        Chain chain = *this;
        chain._axes[0] *= mirror;
        return chain;
    }
    Chain& Turn(const Quat& rotation) {
        _axes *= glm::mat3_cast(rotation);
        return *this;
    }
    Chain& Turn(float degrees, const Vec3& axis) { return Turn(AngleAxis(degrees, axis)); }
    Vec3 Step(const Vec3& offset) { return _position = At(offset); }
    Vec3 StepDown(float length) { return Step({0, -length, 0}); }
    Vec3 At(const Vec3& offset) const { return _position + _axes * offset; }

private:
    Vec3 _position = kZero;
    glm::mat3 _axes{1};
};

void PlaceFingers(SkeletonJoints& joints, int wrist, const Chain& palm, const HandPose& hand) {
    int joint = wrist;
    for (std::size_t i = 0; i < std::size(kFingers); ++i) {
        const Finger& finger = kFingers[i];
        Chain chain = palm;
        joints[++joint] = chain.Step(finger.Base);
        chain.Turn(-hand.Spread * finger.Fan, kRight);
        // The thumb stands out from the palm, and closes across it.
        if (i == 0) chain.Turn(-14, kForward).Turn(-36, kRight).Turn(-55, kUp);
        for (std::size_t bone = 0; bone < finger.Lengths.size(); ++bone) {
            joints[++joint] =
                chain.Turn(-hand.Curl[i] * finger.FistAngles[bone], kForward).StepDown(finger.Lengths[bone]);
        }
    }
}

void PlaceArm(SkeletonJoints& joints, const SideJoints& side, const Chain& chest, const ArmPose& arm,
              const Physique& physique) {
    Chain chain = chest.Mirrored(side.Mirror);
    // The shoulder rises with an arm that is lifted high.
    const float shrug = 0.04f * Clamp01(arm.Raise / 90 - 1);
    joints[side.Shoulder] = chain.Step({kHalfShoulders * physique.Shoulders, shrug, 0});
    chain.Turn(arm.Raise, AngleAxis(-arm.Heading, kUp) * kForward).Turn(arm.Twist, kUp);
    joints[side.Elbow] = chain.StepDown(kUpperArm * physique.Arms);
    joints[side.Wrist] = joints[side.Hand] = chain.Turn(-arm.Elbow, kRight).StepDown(kForearm * physique.Arms);
    PlaceFingers(joints, side.Hand, chain.Turn(arm.Hand.Roll, kUp).Turn(-arm.Hand.Flex, kForward), arm.Hand);
}

void PlaceLeg(SkeletonJoints& joints, const SideJoints& side, const Chain& pelvis, const LegPose& leg,
              const Physique& physique) {
    Chain chain = pelvis.Mirrored(side.Mirror);
    joints[side.Hip] = chain.Step({kHalfHips * physique.Hips, 0, 0});
    chain.Turn(-leg.Raise, kRight).Turn(leg.Spread, kForward).Turn(leg.Twist, kUp);
    joints[side.Knee] = chain.StepDown(kThigh * physique.Legs);
    joints[side.Ankle] = chain.Turn(leg.Knee, kRight).StepDown(kShin * physique.Legs);
    chain.Turn(leg.Ankle, kRight);
    joints[side.BigToe] = chain.At({-0.012f, -0.06f, 0.175f});
    joints[side.SmallToe] = chain.At({0.04f, -0.06f, 0.145f});
    joints[side.Heel] = chain.At({0, -0.06f, -0.055f});
}

void PlaceFace(SkeletonJoints& joints, Chain chest, const Vec3& headAngles) {
    chest.Step({0, kShouldersToHead, 0});
    const Chain head = chest.Turn(FromEuler(headAngles));
    joints[Nose] = head.At({0, 0.055f, 0.11f});
    for (const SideJoints& side : {kLeftSide, kRightSide}) {
        joints[side.Eye] = head.At({0.032f * side.Mirror, 0.085f, 0.085f});
        joints[side.Ear] = head.At({0.075f * side.Mirror, 0.055f, 0});
    }
}

float SoleHeight(const SkeletonJoints& joints) {
    return std::min_element(&joints[LBigToe], &joints[RHeel] + 1,
                            [](const Vec3& a, const Vec3& b) { return a.y < b.y; })
               ->y -
           kSole;
}

}  // namespace

SkeletonJoints JointsOf(const HumanPose& pose, const Physique& physique) {
    SkeletonJoints joints;
    Chain trunk;
    joints[MidHip] = trunk.Turn(FromEuler(pose.Pelvis)).At(kZero);
    PlaceLeg(joints, kLeftSide, trunk, pose.LeftLeg, physique);
    PlaceLeg(joints, kRightSide, trunk, pose.RightLeg, physique);

    trunk.Step({0, kHipsToWaist * physique.Torso, 0});
    joints[Neck] = trunk.Turn(FromEuler(pose.Chest)).Step({0, kWaistToShoulders * physique.Torso, 0});
    PlaceArm(joints, kLeftSide, trunk, pose.LeftArm, physique);
    PlaceArm(joints, kRightSide, trunk, pose.RightArm, physique);
    PlaceFace(joints, trunk, pose.Head);

    const Vec3 floor = kUp * SoleHeight(joints);
    for (Vec3& joint : joints) joint = pose.Position + (joint - floor) * physique.Scale();
    return joints;
}

std::array<Vec3, 23> TrackedHandOf(const SkeletonJoints& joints, int wrist) {
    // A headset also tracks a joint inside the palm before the thumb, and one before the little finger.
    constexpr int kThumb = RightThumbMetaCarpal - RightWrist;
    constexpr int kLittleFinger = RightPinkyProximal - RightWrist;
    std::array<Vec3, 23> hand;
    auto next = hand.begin();
    for (int joint = 0; next != hand.end(); ++joint) {
        const Vec3& position = joints.at(wrist + joint);
        if (joint == kThumb || joint == kLittleFinger) *next++ = Lerp(joints[wrist], position, 0.4f);
        *next++ = position;
    }
    return hand;
}

}  // namespace Kivra::App
