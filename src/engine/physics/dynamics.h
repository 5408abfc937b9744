#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/math/math.h"
#include "engine/physics/volume.h"

namespace Kivra::Engine {

/// The state of a moving body, in the world.
struct Motion {
    Pose Place;
    /// Metres per second.
    Vec3 Velocity = kZero;
    /// Degrees per second.
    Vec3 AngularVelocity = kZero;
};

/// Bullet's solver, told afresh before every step what there is. Whatever is not told again is forgotten; an id only
/// lets the solver keep its contacts from one step to the next, which is what makes a body rest still.
class Dynamics {
public:
    /// Metres per second. Faster bodies are slowed to it.
    static constexpr float kMaxSpeed = 100;

    Dynamics();
    ~Dynamics();

    /// `parts` are usable and in the world, and `motion.Place` is within reach.
    void PutBody(std::uint64_t id, const Motion& motion, const Vec3& gravity, std::span<const Volume> parts);
    void PutObstacle(std::uint64_t id, const Volume& volume);

    void Step(float seconds);

    /// Of a body that was put before the last step.
    Motion MotionOf(std::uint64_t id) const;

private:
    struct World;

    std::unique_ptr<World> _world;
};

}  // namespace Kivra::Engine
