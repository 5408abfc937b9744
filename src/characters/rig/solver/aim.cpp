#include "characters/rig/solver/aim.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

/// Not finite under a parent that is scaled to nothing.
glm::mat3 WorldToParent(const Node& bone) {
    const Ref<Node> parent = bone.Parent();
    return parent ? glm::inverse(glm::mat3(parent->LocalToWorld())) : glm::mat3(1);
}

}  // namespace

void TurnBone(Node& bone, const Vec3& from, const Vec3& to) {
    const glm::mat3 toParent = WorldToParent(bone);
    bone.SetLocalRotation(FromToRotation(toParent * from, toParent * to) * bone.LocalRotation());
}

void AimBone(Node& bone, const Quat& rest, const Vec3& direction) {
    const Vec3 wanted = Normalize(direction);
    if (wanted == kZero || bone.ChildCount() == 0) return;
    const Vec3 resting = rest * (bone.LocalScale() * bone.Child(0).LocalPosition());
    bone.SetLocalRotation(FromToRotation(resting, WorldToParent(bone) * wanted) * rest);
}

}  // namespace Kivra::Stage::SDK
