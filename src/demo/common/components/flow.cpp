/*
 * Raises events at a chosen phase of a component's life, through Reach, or whenever a countdown in
 * _timeLeft runs out.
 */
#include "demo/common/components/flow.h"

#include "engine/reflection/members.h"

namespace Kivra::Flow {

void ComponentEvent::Describe(Engine::Members& members) {
    members.Field("Persist", &ComponentEvent::Persist);
    members.Field("Phase", &ComponentEvent::Phase);
}

void ComponentEvent::Reach(PhaseType phase) {
    if (phase != Phase) return;
    // Listeners are called before the component is destroyed.
    PhaseStarted.Invoke();
    if (Persist == Common::BooleanFlag::False) Destroy();
}

void TimedEvent::Describe(Engine::Members& members) {
    members.Field("Interval", &TimedEvent::Interval);
    members.Field("SingleUse", &TimedEvent::SingleUse);
}

void TimedEvent::Update() {
    _timeLeft -= Time().Delta;
    if (_timeLeft > 0) return;
    // Set afresh, not added to: with an Interval of 1 and -0.3 left, the next wait is 1, not 0.7.
    _timeLeft = Interval;
    OnTriggered.Invoke();
    if (SingleUse == Common::BooleanFlag::True) Destroy();
}

}  // namespace Kivra::Flow
