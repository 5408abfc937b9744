#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

// Each sets one value and answers its first argument.
namespace Kivra::Tavro::Extensions {

inline Engine::SphereCollider& SetTrigger(Engine::SphereCollider& collider, bool value) {
    collider.IsTrigger = value;
    return collider;
}

inline Engine::SphereCollider& SetCenter(Engine::SphereCollider& collider, const Engine::Vec3& center) {
    collider.Center = center;
    return collider;
}

inline Engine::SphereCollider& SetRadius(Engine::SphereCollider& collider, float radius) {
    collider.Radius = radius;
    return collider;
}

inline Engine::RigidBody& SetKinematic(Engine::RigidBody& body, bool value) {
    body.IsKinematic = value;
    return body;
}

}  // namespace Kivra::Tavro::Extensions
