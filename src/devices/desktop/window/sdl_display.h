#pragma once

#include <memory>
#include <string>

#include "engine/device/display.h"
#include "engine/math/math.h"

struct SDL_Window;

namespace Kivra::Devices {

/// An OpenGL ES 3 context from SDL. Displays that exist together must be of one kind. Main thread only.
class SdlDisplay final : public Engine::IDisplay {
public:
    /// Needs neither a screen nor a GPU, and loads nothing until it is first made current.
    static std::shared_ptr<SdlDisplay> Offscreen() { return std::shared_ptr<SdlDisplay>(new SdlDisplay()); }
    /// A resizable window, opened now. Throws std::runtime_error with the reason when there is nowhere to open it.
    static std::shared_ptr<SdlDisplay> Window(const std::string& title, const glm::ivec2& size);

    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;
    ~SdlDisplay() override { Close(); }

    bool IsVisible() const override;
    void MakeCurrent() override;
    void Present() override;

    /// Of a window, in pixels.
    glm::ivec2 Size() const;

private:
    SdlDisplay() = default;

    void Open(const char* driver, const std::string& title, const glm::ivec2& size);
    [[noreturn]] void Fail();
    void Close();

    bool _isWindow = false;
    bool _hasVideo = false;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace Kivra::Devices
