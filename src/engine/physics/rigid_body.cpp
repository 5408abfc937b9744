/*
 * Registers a body with the physics system when it wakes, and lists the members that are copied
 * and reached by name.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_system.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {

void RigidBody::Describe(Members& members) {
    members.Field("IsKinematic", &RigidBody::IsKinematic);
    members.Field("UseGravity", &RigidBody::UseGravity);
    members.Field("Velocity", &RigidBody::Velocity);
    members.Field("AngularVelocity", &RigidBody::AngularVelocity);
}

void RigidBody::Awake() { GetScene().Use<PhysicsSystem>().Add(*this); }

// With a mass of one kilogram, force times time is the change of velocity.
void RigidBody::AddForce(const Vec3& force) { Velocity += force * static_cast<float>(kFixedStep); }

}  // namespace Kivra::Engine
