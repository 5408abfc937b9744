/*
 * Measures the offset from a bone to its first child and derives the whole capsule from it: axis,
 * length, radius and centre.
 */
#include "characters/rig/components/create_capsule_colliders.h"

#include "engine/physics/collider.h"
#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

/// A tie goes to the later axis.
Axis LongestAxisOf(const Vec3& v) {
    // Signs are dropped so that a bone pointing down a negative axis counts too: (0.1, -0.4, 0)
    // gives Y.
    const Vec3 size = glm::abs(v);
    if (size.x > size.y && size.x > size.z) return Axis::X;
    return size.y > size.z ? Axis::Y : Axis::Z;
}

}  // namespace

void CreateCapsuleColliders::Describe(Members& members) {
    members.Field("skinnedMeshRenderer", &CreateCapsuleColliders::skinnedMeshRenderer);
    members.Field("radiusMultiplier", &CreateCapsuleColliders::radiusMultiplier);
}

void CreateCapsuleColliders::Start() {
    if (!skinnedMeshRenderer) skinnedMeshRenderer = GetNode().GetComponent<SkinnedMeshRenderer>();
    for (const Ref<Node>& bone : skinnedMeshRenderer->Bones) {
        if (!bone || bone->ChildCount() == 0 || bone->GetComponent<CapsuleCollider>()) continue;
        const Vec3 end = bone->Child(0).LocalPosition();
        bone->AddComponent<CapsuleCollider>([&](CapsuleCollider& capsule) {
            capsule.Direction = LongestAxisOf(end);
            capsule.Height = glm::length(end);
            capsule.Radius = radiusMultiplier * capsule.Height;
            // The cast relies on Axis numbering X, Y and Z in the order of a vector's components.
            const int axis = static_cast<int>(capsule.Direction);
            // Half the length towards the child puts one end at the joint: a child at (0, -0.4, 0)
            // gives a centre of -0.2 on Y.
            capsule.Center[axis] = Sign(end[axis]) * capsule.Height / 2;
        });
    }
}

}  // namespace Kivra::Stage::SDK
