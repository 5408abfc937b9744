#pragma once

#include <memory>

#include "devices/desktop/window/sdl_display.h"
#include "engine/device/input.h"
#include "engine/scene/system.h"

namespace Kivra::Engine {
class Scene;
}

namespace Kivra::Devices {

/// Feeds the machine's Input from a window as each frame begins, and asks the scene to quit when the window is closed.
class WindowEvents final : public Engine::System {
public:
    explicit WindowEvents(Engine::Scene& scene) : _scene(scene) {}

    void Listen(std::shared_ptr<const SdlDisplay> window);
    void BeginFrame() override;

private:
    Engine::Scene& _scene;
    std::shared_ptr<const SdlDisplay> _window;
    std::shared_ptr<Engine::Input> _input = Engine::ThisInput();
};

}  // namespace Kivra::Devices
