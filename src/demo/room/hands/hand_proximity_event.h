#pragma once

#include <cstdint>
#include <vector>

#include "demo/common/core/stage_event.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_listener.h"

namespace Kivra::Tavro::Components {

/// Tells when a hand, which is a collider tagged "HandProximity", reaches into the trigger on its node.
///
/// A touch is a pulse: while the trigger is enabled, a hand is dropped again in the frame after it entered, and its
/// real leaving then raises the exit events a second time.
class HandProximityEvent final : public Engine::Component, public Engine::ICollisionListener {
public:
    Common::EventClassTransform OnProximityEnter;
    Common::EventClassTransform OnProximityExit;
    Common::StageEventClass OnProximityExitAll;

    /// Whether that hand, or any, is really inside, dropped or not.
    bool Contains(const Engine::Ref<Engine::Node>& hand) const;
    bool IsOccupied() const;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    struct Entry {
        Engine::Ref<Engine::Node> Hand;
        std::uint64_t Frame;
    };

    void Awake() override;
    void Update() override;

    void RemoveHand(const Engine::Ref<Engine::Node>& hand);

    Engine::Ref<Engine::Collider> _collider;
    std::vector<Entry> _hands;
    std::vector<Engine::Ref<Engine::Node>> _inside;
};

}  // namespace Kivra::Tavro::Components
