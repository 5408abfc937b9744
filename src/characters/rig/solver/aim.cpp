#include "characters/rig/solver/aim.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

/// Not finite under a parent that is scaled to nothing.
glm::mat3 WorldToParent(const Node& bone) {
    const Ref<Node> parent = bone.Parent();
    return parent ? glm::inverse(glm::mat3(parent->LocalToWorld())) : glm::mat3(1);
}

/// FromToRotation at any length, since a node normalises what it is given. Forty of these pose a person, each waiting
/// for the one before, so the usual case takes one square root instead of three.
Quat UnnormalizedTurn(const Vec3& from, const Vec3& to) {
    const float lengths = std::sqrt(LengthSquared(from) * LengthSquared(to));
    const float w = lengths + glm::dot(from, to);
    const bool isUsual = lengths > 1e-6f && lengths < 1e6f && w > 1e-3f * lengths;
    return isUsual ? Quat(w, glm::cross(from, to)) : FromToRotation(from, to);
}

}  // namespace

void TurnBone(Node& bone, const Vec3& from, const Vec3& to) {
    const glm::mat3 toParent = WorldToParent(bone);
    bone.SetLocalRotation(UnnormalizedTurn(toParent * from, toParent * to) * bone.LocalRotation());
}

void AimBone(Node& bone, const Quat& rest, const Vec3& direction) {
    if (Normalize(direction) == kZero || bone.ChildCount() == 0) return;
    const Vec3 resting = rest * (bone.LocalScale() * bone.Child(0).LocalPosition());
    bone.SetLocalRotation(UnnormalizedTurn(resting, WorldToParent(bone) * direction) * rest);
}

}  // namespace Kivra::Stage::SDK
