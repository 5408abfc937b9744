#pragma once

#include "demo/common/core/stage_event.h"
#include "demo/common/data/smoothed_frame_time.h"
#include "engine/scene/node.h"

namespace Kivra::Common::inline Components {

/// Switches its own node, for events to be wired to.
class ActiveToggle final : public Engine::Component {
public:
    void Toggle() { Activate(!GetNode().IsActive()); }
    void Activate(bool value = true) { GetNode().SetActive(value); }
    void Deactivate() { Activate(false); }
};

/// Makes its node start inactive, whatever the scene says, and goes away.
class DisableOnAwake final : public Engine::Component {
    void Awake() override;
};

/// Destroys its node, with a warning, unless the platform is an editor.
class EditorOnly final : public Engine::Component {
    void Awake() override;
};

class FramerateCounter final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    float FramesPerSeconds = 0;
    /// Despite its name, in milliseconds.
    float SecondsPerFrame = 0;

private:
    void Update() override { _frameTime.Add(Time().Delta); }
    void LateUpdate() override;

    SmoothedFrameTime _frameTime;
};

/// An Escape that abandons the edit of a text does not count.
class QuitOnEscape final : public Engine::Component {
public:
    StageEventClass QuitRequested;

private:
    void Update() override;
};

}  // namespace Kivra::Common::inline Components
