/*
 * Switches nodes off or removes them as they awake, publishes smoothed frame times, and turns
 * Escape into a request to quit.
 */
#include "demo/common/components/small_components.h"

#include "demo/common/core/component_logging.h"
#include "engine/device/device_information.h"
#include "engine/device/input.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"

namespace Kivra::Common::inline Components {

void DisableOnAwake::Awake() {
    GetNode().SetActive(false);
    // Only the component goes, not the node, so the node can be activated later and stays active.
    Destroy();
}

void EditorOnly::Awake() {
    if (Engine::ThisDevice()->Description().Platform == Engine::RuntimePlatform::Editor) return;
    LogWarning(*this, "entity should only exists within the editor!");
    GetNode().Destroy();
}

void FramerateCounter::Describe(Engine::Members& members) {
    members.Field("FramesPerSeconds", &FramerateCounter::FramesPerSeconds);
    members.Field("SecondsPerFrame", &FramerateCounter::SecondsPerFrame);
}

void FramerateCounter::LateUpdate() {
    // Update has added this frame's time by now, so the published values include it.
    FramesPerSeconds = _frameTime.FramesPerSecond();
    SecondsPerFrame = _frameTime.Milliseconds();
}

void QuitOnEscape::Update() {
    const auto input = Engine::ThisInput();
    if (!input->WasPressed(Engine::Key::Escape) || input->IsKeyboardTaken()) return;
    // Listeners are told first but cannot refuse, as no answer from them is looked at.
    QuitRequested.Invoke();
    GetScene().RequestQuit();
}

}  // namespace Kivra::Common::inline Components
