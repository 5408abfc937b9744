#pragma once

#include "demo/common/core/enums.h"
#include "demo/common/core/stage_event.h"
#include "engine/scene/component.h"

namespace Kivra::Flow {

/// Raises an event at one phase of its own life, and then destroys itself unless it is to persist.
class ComponentEvent final : public Engine::Component {
public:
    enum class PhaseType { Awake, Start, OnEnable, OnDisable, OnDestroy };

    static void Describe(Engine::Members& members);

    Common::BooleanFlag Persist = Common::BooleanFlag::False;
    PhaseType Phase = PhaseType::Awake;
    Common::StageEventClass PhaseStarted;

private:
    void Awake() override { Reach(PhaseType::Awake); }
    void Start() override { Reach(PhaseType::Start); }
    void OnEnable() override { Reach(PhaseType::OnEnable); }
    void OnDisable() override { Reach(PhaseType::OnDisable); }
    void OnDestroy() override { Reach(PhaseType::OnDestroy); }

    void Reach(PhaseType phase);
};

/// Raises an event at intervals, once in a frame at most. A late one is not made up for.
class TimedEvent final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// Seconds.
    float Interval = 0;
    /// Destroys the component after the first time.
    Common::BooleanFlag SingleUse = Common::BooleanFlag::False;
    Common::StageEventClass OnTriggered;

private:
    void Awake() override { _timeLeft = Interval; }
    void Update() override;

    float _timeLeft = 0;
};

}  // namespace Kivra::Flow
