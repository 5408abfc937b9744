#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

/// Metres per second squared.
inline constexpr Vec3 kGravity{0, -9.81f, 0};

/// Lets the physics move its node, as one kilogram in the shape of the solid colliders at and under that node.
///
/// The node's pose is the body's pose: to place the body, place the node. A moving parent carries it along.
class RigidBody final : public Component {
public:
    static void Describe(Members& members);

    /// A kinematic body stays where its node is put, and loses its velocities.
    bool IsKinematic = false;
    bool UseGravity = true;
    /// Metres per second, in the world. One that is not finite counts as zero.
    Vec3 Velocity = kZero;
    /// Degrees per second about the world's axes. One that is not finite counts as zero.
    Vec3 AngularVelocity = kZero;

    /// Pushes the centre of mass throughout one fixed step. Newtons, in the world.
    void AddForce(const Vec3& force);

private:
    void Awake() override;
};

}  // namespace Kivra::Engine
