/*
 * Opens an OpenGL ES context through SDL, either in a visible window or in a hidden one of a
 * single pixel. Window() opens at once, while an offscreen display opens in its first MakeCurrent.
 * Both go through Open, where a failing step ends in Fail, which undoes the earlier steps with
 * Close and throws.
 */
#include "devices/desktop/window/sdl_display.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Kivra::Devices {
namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

/// Mesa loses a little memory each time it is unloaded, and is slow to load again.
void KeepDriverLoaded() {
    std::vector<std::string> libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* list) {
            static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
            return 0;
        },
        &libraries);
    // The names are collected first and opened here, because the loader may hold a lock while
    // dl_iterate_phdr calls back.
    for (const std::string& path : libraries) {
        if (path.ends_with("_dri.so") || path.find("_mesa.so") != std::string::npos) {
            // RTLD_NOLOAD touches only what is loaded already, and RTLD_NODELETE then keeps it
            // mapped whatever is closed later, so the handle can be dropped.
            dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
}

}  // namespace

std::shared_ptr<SdlDisplay> SdlDisplay::Window(const std::string& title, const glm::ivec2& size) {
    // Left to choose, SDL would settle for a driver that shows nothing.
    const char* driver = IsSet("DISPLAY") ? "x11" : IsSet("WAYLAND_DISPLAY") ? "wayland" : nullptr;
    if (!driver) throw std::runtime_error("neither DISPLAY nor WAYLAND_DISPLAY is set");
    std::shared_ptr<SdlDisplay> display(new SdlDisplay());
    // Must come before Open, which chooses the window's flags by it.
    display->_isWindow = true;
    display->Open(driver, title, size);
    return display;
}

void SdlDisplay::Open(const char* driver, const std::string& title, const glm::ivec2& size) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The override priority beats an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    // SDL counts these calls and picks its driver in the first, so a second display gets the
    // driver that is already running.
    _hasVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!_hasVideo) Fail();

    // SDL reads the attributes when it creates the window and the context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // Only finished pictures reach the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | (_isWindow ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN));
    if (!_window) Fail();
    _context = SDL_GL_CreateContext(_window);
    if (!_context) Fail();
    // The frames keep their own pace, and a covered window must not hold them up.
    SDL_GL_SetSwapInterval(0);
    // Only after the context exists is the driver sure to be among the loaded libraries.
    KeepDriverLoaded();
}

void SdlDisplay::Fail() {
    // Copied before Close, whose SDL calls may replace the error text.
    const std::runtime_error failure(SDL_GetError());
    Close();
    throw failure;
}

// Takes things down in the reverse order of Open. Each field is emptied as it is released, so the
// destructor may call this again after Fail.
void SdlDisplay::Close() {
    if (_context) SDL_GL_DeleteContext(std::exchange(_context, nullptr));
    if (_window) SDL_DestroyWindow(std::exchange(_window, nullptr));
    if (std::exchange(_hasVideo, false)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::IsVisible() const { return _isWindow && !(SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED); }

void SdlDisplay::MakeCurrent() {
    if (!_context) Open("offscreen", "", {1, 1});
    if (SDL_GL_MakeCurrent(_window, _context) != 0) throw std::runtime_error(SDL_GetError());
}

void SdlDisplay::Present() { SDL_GL_SwapWindow(_window); }

glm::ivec2 SdlDisplay::Size() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

}  // namespace Kivra::Devices
