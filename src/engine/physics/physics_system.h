#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/dynamics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/system.h"

namespace Kivra::Engine {

/// Moves the rigid bodies and sends the collision notices. The first collider or body to wake brings it along.
///
/// Most colliders are the bones of characters: they move all the time and are seldom near anything that cares. So
/// they are not kept in a spatial index. A step compares their bounds with those of the few triggers and moving
/// bodies, and shows the solver only what a body can reach. Without a trigger or a moving body it reads no transform.
class PhysicsSystem final : public System {
public:
    explicit PhysicsSystem(Scene&) {}

    /// Until it is destroyed.
    void Add(Collider& collider) { _colliders.push_back({++_lastId, collider}); }
    void Add(RigidBody& body) { _bodies.push_back({++_lastId, body}); }

    void FixedStep() override;

private:
    template <class T>
    struct Entry {
        std::uint64_t Id;
        Ref<T> Subject;
    };

    /// A collider that takes part, as it is now. Good only until the first notice is sent.
    struct Placed {
        Vec3 Min;
        Vec3 Max;
        std::uint64_t Id;
        Collider* Subject;
        Volume Shape;
        /// Solid, and part of a body that the physics moves.
        bool IsMoved = false;
    };

    /// That `Other` is in the trigger `Own`, or touches the solid `Own`.
    struct Touch {
        std::tuple<std::uint64_t, std::uint64_t, bool> Key;
        Ref<Collider> Own;
        Ref<Collider> Other;

        bool IsTrigger() const { return std::get<bool>(Key); }
    };

    std::vector<Entry<RigidBody>> MovingBodies();
    void PlaceColliders();
    void Simulate(const std::vector<Entry<RigidBody>>& bodies);
    std::vector<Placed*> PartsOf(const RigidBody& body);
    void PutObstaclesNear(const Placed& part, float speed);
    std::vector<Touch> FindTouches(const std::vector<Entry<RigidBody>>& bodies);
    void Compare(const Placed& probe, const Placed& other, std::vector<Touch>& touches) const;
    void Report(std::vector<Touch> touches);

    std::uint64_t _lastId = 0;
    std::vector<Entry<Collider>> _colliders;
    std::vector<Entry<RigidBody>> _bodies;
    std::vector<Placed> _placed;
    /// Sorted by key.
    std::vector<Touch> _touches;
    /// Only while a body moves.
    std::optional<Dynamics> _dynamics;
};

}  // namespace Kivra::Engine
