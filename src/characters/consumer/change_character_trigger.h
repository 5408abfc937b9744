#pragma once

#include "engine/physics/collision_listener.h"
#include "engine/scene/component.h"

namespace Kivra::Stage::SDK {

/// Steps everybody on to the next character whenever something enters the trigger on its node.
class ChangeCharacterTrigger : public Engine::Component, public Engine::ICollisionListener {
public:
    static void Describe(Engine::Members& members);

    /// For building a scene: makes the node's collider a trigger.
    void Reset();

    void OnTriggerEnter(Engine::Collider& other) override;

    /// Seconds after a change, and after the start of the scene, in which it does not react: a hand enters with many
    /// colliders, one after another.
    float ChangeDuration = 0.5f;

private:
    double _lastChangeTimestamp = 0;
};

}  // namespace Kivra::Stage::SDK
