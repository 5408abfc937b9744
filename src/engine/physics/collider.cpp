/*
 * Gives colliders their world-space shape and enters them in the scene's PhysicsSystem when they
 * awake. WorldVolume does what the shapes share, the centre and the rotation, and leaves the core
 * and radius to each shape's Measure.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {

void Collider::Describe(Members& members) {
    members.Field("IsTrigger", &Collider::IsTrigger);
    members.Field("Center", &Collider::Center);
}

void Collider::Awake() { GetScene().Use<PhysicsSystem>().Add(*this); }

// A body that is not running is passed over, and the search goes on upwards.
Ref<RigidBody> Collider::AttachedBody() const {
    for (const Node& node : GetNode().Lineage()) {
        if (auto body = node.GetComponent<RigidBody>(); body && body->IsRunning()) return body;
    }
    return nullptr;
}

Volume Collider::WorldVolume() const {
    const Node& node = GetNode();
    // Mirroring must not make a size negative, so Measure gets absolute scales; the centre below
    // still follows the signed transform.
    Volume volume = Measure(glm::abs(node.LossyScale()));
    volume.Center = node.TransformPoint(Center);
    volume.Rotation = node.Rotation();
    return volume;
}

void BoxCollider::Describe(Members& members) {
    members.Field("Size", &BoxCollider::Size);
    Collider::Describe(members);
}

// The core holds half extents: a Size of 2 at scale 3 gives 3.
Volume BoxCollider::Measure(const Vec3& scale) const { return {.Core = glm::abs(Size) * scale / 2.0f}; }

void SphereCollider::Describe(Members& members) {
    members.Field("Radius", &SphereCollider::Radius);
    Collider::Describe(members);
}

Volume SphereCollider::Measure(const Vec3& scale) const {
    return {.Radius = std::abs(Radius) * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::Describe(Members& members) {
    members.Field("Radius", &CapsuleCollider::Radius);
    members.Field("Height", &CapsuleCollider::Height);
    members.Field("Direction", &CapsuleCollider::Direction);
    Collider::Describe(members);
}

Volume CapsuleCollider::Measure(const Vec3& scale) const {
    // Direction indexes the vectors below, so a value outside the enum is brought to the nearest
    // axis.
    const int along = std::clamp(static_cast<int>(Direction), 0, 2);
    Volume volume{.Radius = std::abs(Radius) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3])};
    // Height 2 and radius 0.5 at scale 1 leave a core of 0.5; height 0.8 would give -0.1 and
    // becomes 0, a sphere.
    volume.Core[along] = std::max(std::abs(Height) * scale[along] / 2 - volume.Radius, 0.0f);
    return volume;
}

}  // namespace Kivra::Engine
