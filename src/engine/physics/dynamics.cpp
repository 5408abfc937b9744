#include "engine/physics/dynamics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/physics/bullet_math.h"

namespace Kivra::Engine {
namespace {

/// Short steps keep a small body that falls from head height from passing through a thin floor.
constexpr int kSubsteps = 4;
constexpr float kMaxSpin = 3600;
constexpr float kAngularDamping = 0.05f;
/// Metres. A shape that changes by less is kept, so that rounding does not rebuild it every step.
constexpr float kShapeTolerance = 1e-3f;

Vec3 Limit(const Vec3& v, float maxLength) {
    const float length = glm::length(v);
    if (!std::isfinite(length)) return kZero;
    return length > maxLength ? v * (maxLength / length) : v;
}

std::unique_ptr<btCollisionShape> MakeShape(const Volume& volume) {
    const Vec3& core = volume.Core;
    if (volume.Radius == 0) return std::make_unique<btBoxShape>(ToBullet(glm::max(core, kShapeTolerance)));
    const float radius = std::max(volume.Radius, kShapeTolerance);
    if (core.x > 0) return std::make_unique<btCapsuleShapeX>(radius, 2 * core.x);
    if (core.y > 0) return std::make_unique<btCapsuleShape>(radius, 2 * core.y);
    if (core.z > 0) return std::make_unique<btCapsuleShapeZ>(radius, 2 * core.z);
    return std::make_unique<btSphereShape>(radius);
}

bool AreAlike(const Volume& a, const Volume& b) {
    const float change = glm::distance(a.Center, b.Center) + glm::distance(a.Core, b.Core);
    return change + std::abs(a.Radius - b.Radius) < kShapeTolerance &&
           std::abs(glm::dot(a.Rotation, b.Rotation)) > 0.99999f;
}

/// A body or an obstacle, in the world for as long as it lives.
class Actor {
public:
    /// `parts` are relative to the centre of mass. An actor without mass is an obstacle.
    Actor(btDynamicsWorld& world, std::vector<Volume> parts, float mass) : _world(world), _parts(std::move(parts)) {
        for (const Volume& part : _parts) {
            _shape.addChildShape(ToBullet(part.Center, part.Rotation), _children.emplace_back(MakeShape(part)).get());
        }
        btVector3 inertia(0, 0, 0);
        _shape.calculateLocalInertia(mass, inertia);
        _body.emplace(mass, nullptr, &_shape, inertia);
        _body->setDamping(0, kAngularDamping);
        // Nothing would wake a sleeper when its node or its support is moved.
        _body->setActivationState(DISABLE_DEACTIVATION);
        _world.addRigidBody(&*_body);
    }
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;
    ~Actor() { _world.removeRigidBody(&*_body); }

    btRigidBody& Body() { return *_body; }
    bool HasShape(std::span<const Volume> parts) const { return std::ranges::equal(_parts, parts, AreAlike); }

    /// From the centre of mass to the node, in the body's own axes.
    Vec3 NodeOffset = kZero;
    bool IsWanted = true;

private:
    btDynamicsWorld& _world;
    std::vector<Volume> _parts;
    std::vector<std::unique_ptr<btCollisionShape>> _children;
    btCompoundShape _shape{false};
    std::optional<btRigidBody> _body;
};

btDefaultCollisionConstructionInfo SmallPools() {
    // The default pools take megabytes. When these run out, Bullet turns to the heap.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

}  // namespace

struct Dynamics::World {
    /// The actor of that id, made anew when its shape has changed, with its centre of mass at `place`.
    Actor& Put(std::uint64_t id, const Pose& place, std::span<const Volume> parts, float mass) {
        const Quat toLocal = Inverse(place.Rotation);
        std::vector<Volume> local(parts.begin(), parts.end());
        for (Volume& part : local) {
            part.Center = toLocal * (part.Center - place.Position);
            part.Rotation = Normalize(toLocal * part.Rotation);
        }
        std::unique_ptr<Actor>& actor = Actors[id];
        if (!actor || !actor->HasShape(local)) actor = std::make_unique<Actor>(Solver, std::move(local), mass);
        actor->IsWanted = true;
        actor->Body().setCenterOfMassTransform(ToBullet(place.Position, place.Rotation));
        return *actor;
    }

    btDefaultCollisionConfiguration Configuration{SmallPools()};
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Constraints;
    btDiscreteDynamicsWorld Solver{&Dispatcher, &Broadphase, &Constraints, &Configuration};
    std::map<std::uint64_t, std::unique_ptr<Actor>> Actors;
};

Dynamics::Dynamics() : _world(std::make_unique<World>()) {}
Dynamics::~Dynamics() = default;

void Dynamics::PutBody(std::uint64_t id, const Motion& motion, const Vec3& gravity, std::span<const Volume> parts) {
    Pose center{motion.Place.Position, Normalize(motion.Place.Rotation)};
    for (const Volume& part : parts) {
        center.Position += (part.Center - motion.Place.Position) / static_cast<float>(parts.size());
    }
    Actor& actor = _world->Put(id, center, parts, 1);
    actor.NodeOffset = Inverse(center.Rotation) * (motion.Place.Position - center.Position);
    actor.Body().setGravity(ToBullet(gravity));
    actor.Body().setLinearVelocity(ToBullet(Limit(motion.Velocity, kMaxSpeed)));
    actor.Body().setAngularVelocity(ToBullet(glm::radians(Limit(motion.AngularVelocity, kMaxSpin))));
}

void Dynamics::PutObstacle(std::uint64_t id, const Volume& volume) {
    _world->Put(id, {volume.Center, Normalize(volume.Rotation)}, {&volume, 1}, 0);
}

void Dynamics::Step(float seconds) {
    std::erase_if(_world->Actors, [](const auto& entry) { return !entry.second->IsWanted; });
    for (int i = 0; i < kSubsteps; ++i) _world->Solver.stepSimulation(seconds / kSubsteps, 0);
    for (const auto& [id, actor] : _world->Actors) actor->IsWanted = false;
}

Motion Dynamics::MotionOf(std::uint64_t id) const {
    Actor& actor = *_world->Actors.at(id);
    const btRigidBody& body = actor.Body();
    const Quat rotation = FromBullet(body.getOrientation());
    return {{FromBullet(body.getCenterOfMassPosition()) + rotation * actor.NodeOffset, rotation},
            FromBullet(body.getLinearVelocity()),
            glm::degrees(FromBullet(body.getAngularVelocity()))};
}

}  // namespace Kivra::Engine
