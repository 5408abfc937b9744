/*
 * Moves the bodies by one fixed step among the obstacles within their reach, then finds out which
 * colliders touch and tells the listeners what has changed. The snapshot in `_placed` is taken
 * anew after the solver has run, because the nodes have moved by then, and its `IsMoved` flags
 * have to be set again each time. `_touches` keeps the previous step's result until the new one
 * has been compared with it. Notices go out last, since a listener may change the scene.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/physics/collision_listener.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {
namespace {

/// Metres. Solids begin to touch at the first distance and cease at the second, so that a body settling on the floor
/// is one collision.
constexpr float kContactGap = 0.005f;
constexpr float kPartingGap = 0.02f;
/// Metres beyond its own travel within which a body might meet something in one step, by turning or being pushed.
constexpr float kReachMargin = 0.25f;

template <class Box>
bool AreNear(const Box& a, const Box& b, float gap) {
    return a.Min.x - gap <= b.Max.x && b.Min.x <= a.Max.x + gap && a.Min.z - gap <= b.Max.z &&
           b.Min.z <= a.Max.z + gap && a.Min.y - gap <= b.Max.y && b.Min.y <= a.Max.y + gap;
}

void Tell(const Ref<Collider>& own, const Ref<Collider>& other, void (ICollisionListener::*notice)(Collider&)) {
    if (!own) return;
    for (const Ref<Component>& component : own->GetNode().GetComponents<Component>()) {
        auto* listener = dynamic_cast<ICollisionListener*>(component.Get());
        // `other` is tested for each listener, since an earlier one may have destroyed it.
        if (listener && component->IsRunning() && other) RunGuarded([&] { (listener->*notice)(*other); });
    }
}

}  // namespace

void PhysicsSystem::FixedStep() {
    // The steps below dereference the subjects without a test, so the destroyed ones have to go
    // first.
    std::erase_if(_colliders, [](const auto& entry) { return !entry.Subject; });
    const auto bodies = MovingBodies();
    if (bodies.empty()) {
        _dynamics.reset();
    } else {
        Simulate(bodies);
    }
    const bool hasTrigger = std::ranges::any_of(_colliders, [](const auto& entry) { return entry.Subject->IsTrigger; });
    // An empty list still has to be reported: it ends the touches left from the step before.
    Report(hasTrigger || !bodies.empty() ? FindTouches(bodies) : std::vector<Touch>());
}

std::vector<PhysicsSystem::Entry<RigidBody>> PhysicsSystem::MovingBodies() {
    std::erase_if(_bodies, [](const auto& entry) { return !entry.Subject; });
    std::vector<Entry<RigidBody>> moving;
    for (const auto& entry : _bodies) {
        RigidBody& body = *entry.Subject;
        if (body.IsKinematic) {
            body.Velocity = body.AngularVelocity = kZero;
        } else if (body.IsRunning() && IsWithinReach(body.GetNode().Position())) {
            moving.push_back(entry);
        }
    }
    return moving;
}

void PhysicsSystem::PlaceColliders() {
    // Invalidates the pointers that PartsOf returned earlier.
    _placed.clear();
    for (const auto& [id, collider] : _colliders) {
        if (!collider->IsRunning()) continue;
        const Volume volume = collider->WorldVolume();
        if (!volume.IsUsable()) continue;
        const Bounds bounds = volume.GetBounds();
        _placed.push_back({bounds.Min(), bounds.Max(), id, collider.Get(), volume});
    }
}

std::vector<PhysicsSystem::Placed*> PhysicsSystem::PartsOf(const RigidBody& body) {
    std::vector<Placed*> parts;
    for (const Ref<Collider>& collider : body.GetNode().FindComponents<Collider>()) {
        if (collider->IsTrigger || collider->AttachedBody().Get() != &body) continue;
        const auto placed = std::ranges::find(_placed, collider.Get(), &Placed::Subject);
        if (placed != _placed.end()) parts.push_back(&*placed);
    }
    return parts;
}

void PhysicsSystem::Simulate(const std::vector<Entry<RigidBody>>& bodies) {
    if (!_dynamics) _dynamics.emplace();
    PlaceColliders();
    for (const auto& [id, body] : bodies) {
        std::vector<Volume> volumes;
        for (Placed* part : PartsOf(*body)) {
            // The flags of all bodies have to be set before the loop that puts obstacles, or a
            // part of a later body would also enter the solver as a fixed obstacle.
            part->IsMoved = true;
            volumes.push_back(part->Shape);
        }
        // Bodies and colliders draw their ids from one counter, so a body and an obstacle never
        // share an actor.
        _dynamics->PutBody(id, {body->GetNode().GetPose(), body->Velocity, body->AngularVelocity},
                           body->UseGravity ? kGravity : kZero, volumes);
    }
    for (const Placed& part : _placed) {
        if (part.IsMoved) PutObstaclesNear(part, glm::length(part.Subject->AttachedBody()->Velocity));
    }

    _dynamics->Step(static_cast<float>(kFixedStep));

    for (const auto& [id, body] : bodies) {
        const Motion motion = _dynamics->MotionOf(id);
        body->GetNode().SetPose(motion.Place);
        body->Velocity = motion.Velocity;
        body->AngularVelocity = motion.AngularVelocity;
    }
}

void PhysicsSystem::PutObstaclesNear(const Placed& part, float speed) {
    // fmin returns the other operand when one is NaN, so a velocity that is not finite gets the
    // reach of the top speed.
    const float reach = std::fmin(speed, Dynamics::kMaxSpeed) * static_cast<float>(kFixedStep) + kReachMargin;
    for (const Placed& other : _placed) {
        if (AreNear(part, other, reach) && !other.IsMoved && !other.Subject->IsTrigger) {
            _dynamics->PutObstacle(other.Id, other.Shape);
        }
    }
}

std::vector<PhysicsSystem::Touch> PhysicsSystem::FindTouches(const std::vector<Entry<RigidBody>>& bodies) {
    PlaceColliders();
    for (const auto& entry : bodies) {
        for (Placed* part : PartsOf(*entry.Subject)) part->IsMoved = true;
    }
    std::vector<Touch> touches;
    for (const Placed& probe : _placed) {
        if (!probe.IsMoved && !probe.Subject->IsTrigger) continue;
        for (const Placed& other : _placed) {
            if (AreNear(probe, other, kPartingGap) && &other != &probe) Compare(probe, other, touches);
        }
    }
    std::ranges::sort(touches, {}, &Touch::Key);
    return touches;
}

void PhysicsSystem::Compare(const Placed& probe, const Placed& other, std::vector<Touch>& touches) const {
    const bool isTrigger = probe.Subject->IsTrigger;
    // The trigger finds this pair in its own turn as the probe.
    if (!isTrigger && other.Subject->IsTrigger) return;

    const std::tuple key(probe.Id, other.Id, isTrigger);
    float gap = 0;
    // At 0.01 m apart, a pair that did not touch in the last step stays apart (limit 0.005), while
    // one that did goes on touching (limit 0.02). A trigger gets no gap.
    if (!isTrigger) gap = std::ranges::binary_search(_touches, key, {}, &Touch::Key) ? kPartingGap : kContactGap;
    if (!AreTouching(probe.Shape, other.Shape, gap)) return;
    // Without the test for null, two colliders that belong to no body would pass for parts of the
    // same one.
    if (const auto body = probe.Subject->AttachedBody(); body && body == other.Subject->AttachedBody()) return;

    // When both are moved, `other` adds the reverse touch in its own turn, and adding it here as
    // well would double it.
    touches.push_back({key, probe.Subject, other.Subject});
    // A solid at rest looks for nothing itself.
    if (!isTrigger && !other.IsMoved) touches.push_back({{other.Id, probe.Id, false}, other.Subject, probe.Subject});
}

void PhysicsSystem::Report(std::vector<Touch> touches) {
    std::vector<Touch> ended;
    std::vector<Touch> begun;
    // Both lists have to be sorted by key. With keys A and B before and B and C now, A has ended
    // and C has begun.
    std::ranges::set_difference(_touches, touches, std::back_inserter(ended), {}, &Touch::Key, &Touch::Key);
    std::ranges::set_difference(touches, _touches, std::back_inserter(begun), {}, &Touch::Key, &Touch::Key);
    _touches = std::move(touches);

    using Listener = ICollisionListener;
    for (const Touch& touch : ended) {
        Tell(touch.Own, touch.Other, touch.IsTrigger() ? &Listener::OnTriggerExit : &Listener::OnCollisionExit);
    }
    for (const Touch& touch : begun) {
        Tell(touch.Own, touch.Other, touch.IsTrigger() ? &Listener::OnTriggerEnter : &Listener::OnCollisionEnter);
    }
}

}  // namespace Kivra::Engine
