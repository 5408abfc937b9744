/*
 * Turns the bones' current world positions into segment lengths, so measuring again after a change
 * of scale yields the scaled build.
 */
#include "characters/person/bone_lengths.h"

#include "characters/rig/character_bones.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

void BoneLengths::MeasureBody(const CharacterBones& bones) {
    // The skeleton numbers each limb's joints in a row.
    const auto measureLimb = [this](int top, const Vec3& base, const Node& upper, const Node& lower, const Node& end) {
        To[top] = glm::distance(base, upper.Position());
        To[top + 1] = glm::distance(upper.Position(), lower.Position());
        To[top + 2] = glm::distance(lower.Position(), end.Position());
    };
    // The shoulders are rebuilt from the midpoint of the tracked hips, so their distance is taken
    // from the midpoint of the two hip bones and not from the Hips node.
    const Vec3 betweenHips = (bones.RightHip->Position() + bones.LeftHip->Position()) / 2.0f;
    measureLimb(Joints::RShoulder, betweenHips, *bones.RightShoulder, *bones.RightElbow, *bones.RightWrist);
    measureLimb(Joints::LShoulder, betweenHips, *bones.LeftShoulder, *bones.LeftElbow, *bones.LeftWrist);
    measureLimb(Joints::RHip, bones.Hips->Position(), *bones.RightHip, *bones.RightKnee, *bones.rightFoot);
    measureLimb(Joints::LHip, bones.Hips->Position(), *bones.LeftHip, *bones.LeftKnee, *bones.leftFoot);

    const auto toToes = [](const Node& foot) { return foot.Child(0).Position() - foot.Position(); };
    const Vec3 leftFoot = toToes(*bones.leftFoot);
    To[Joints::RBigToe] = glm::length(toToes(*bones.rightFoot));
    To[Joints::LBigToe] = glm::length(leftFoot);
    // Kept as a signed height rather than a length, and taken from the left foot alone, though the
    // rebuild applies it to both feet.
    FeetYOffset = leftFoot.y;
}

}  // namespace Kivra::Stage::SDK
