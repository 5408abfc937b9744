#pragma once

#include "engine/math/math.h"
#include "engine/physics/volume.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

class RigidBody;

/// A shape that follows its node. A solid one stops moving rigid bodies; a trigger stops nothing and reports every
/// collider that enters it, solid or not, with or without a body. See ICollisionListener.
///
/// The settings are in the node's own space and may change at any time. A collider takes no part while it is
/// disabled, scaled to nothing, or larger or farther out than 100 km. Colliders of one rigid body ignore each other.
class Collider : public Component {
public:
    static void Describe(Members& members);

    bool IsTrigger = false;
    Vec3 Center = kZero;

    /// The running rigid body on this node or the nearest above it, or none.
    Ref<RigidBody> AttachedBody() const;

    Volume WorldVolume() const;

private:
    void Awake() override;

    /// The core and the radius on a node of that world scale, which is not negative.
    virtual Volume Measure(const Vec3& scale) const = 0;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Members& members);

    Vec3 Size = kOne;

private:
    Volume Measure(const Vec3& scale) const override;
};

/// Stays round under an uneven scale, by taking the largest.
class SphereCollider final : public Collider {
public:
    static void Describe(Members& members);

    float Radius = 0.5f;

private:
    Volume Measure(const Vec3& scale) const override;
};

enum class Axis { X, Y, Z };

/// Its radius takes the larger of the two scales across it.
class CapsuleCollider final : public Collider {
public:
    static void Describe(Members& members);

    float Radius = 0.5f;
    /// From tip to tip. Below twice the radius the capsule is a sphere.
    float Height = 2;
    Axis Direction = Axis::Y;

private:
    Volume Measure(const Vec3& scale) const override;
};

}  // namespace Kivra::Engine
