/*
 * Turns SDL's events into calls on the engine's Input. Listen names the window, and from then on
 * BeginFrame empties SDL's queue in every frame and passes the events through Feed, which finds
 * keys and mouse buttons in the tables of KeyRun. Closing the window becomes a request to the
 * scene to quit.
 */
#include "devices/desktop/window/window_events.h"

#include <SDL.h>

#include <span>

#include "engine/scene/scene.h"

namespace Kivra::Devices {
namespace {

using Engine::Input;
using Engine::Key;

/// Consecutive codes that stand for consecutive keys.
struct KeyRun {
    int FirstCode;
    Key FirstKey;
    int Length = 1;
};

// Scancodes name places on the keyboard, not letters, so the layout does not matter here. SDL puts
// 0 after 9, so the tenth key from Key::Digit1 has to be the one for 0.
constexpr KeyRun kKeyboard[] = {
    {SDL_SCANCODE_A, Key::A, 26},
    {SDL_SCANCODE_1, Key::Digit1, 10},
    {SDL_SCANCODE_F1, Key::F1, 12},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LSHIFT, Key::Shift},
    {SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_LCTRL, Key::Control},
    {SDL_SCANCODE_RCTRL, Key::Control},
    {SDL_SCANCODE_LALT, Key::Alt},
    {SDL_SCANCODE_RALT, Key::Alt},
};
// SDL numbers the left, middle and right buttons 1, 2 and 3, and the keys from Key::MouseLeft must
// follow in that order.
constexpr KeyRun kMouse[] = {{SDL_BUTTON_LEFT, Key::MouseLeft, 3}};

// A code outside all runs is ignored. The runs of a table do not overlap, so one event changes one
// key at most.
void FeedKey(Input& input, std::span<const KeyRun> runs, int code, bool isDown) {
    for (const auto& [firstCode, firstKey, length] : runs) {
        if (code < firstCode || code >= firstCode + length) continue;
        // SDL_SCANCODE_C lies 2 after the first code of its run and so becomes Key::A + 2.
        const auto key = static_cast<Key>(static_cast<int>(firstKey) + code - firstCode);
        isDown ? input.Press(key) : input.Release(key);
    }
}

void Feed(Input& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return FeedKey(input, kKeyboard, event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return FeedKey(input, kMouse, event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
        case SDL_TEXTINPUT:
            return input.Type(event.text.text);
        case SDL_MOUSEMOTION:
            // SDL counts y downwards from the top and Input gets it upwards from the bottom: in a
            // window 720 high, 0 becomes 719 and 719 becomes 0.
            return input.MoveMouse(Engine::Vec2(event.motion.x, input.WindowSize().y - 1 - event.motion.y));
        case SDL_MOUSEWHEEL:
            return input.TurnWheel(event.wheel.preciseY);
    }
}

}  // namespace

void WindowEvents::Listen(std::shared_ptr<const SdlDisplay> window) {
    _window = std::move(window);
    // Input needs the size at once, as the next window event may be long in coming. The window
    // must not be null.
    _input->SetWindowSize(_window->Size());
}

void WindowEvents::BeginFrame() {
    if (!_window) return;
    // Comes before the queue is read, so that the events count for the frame that is beginning.
    _input->NextFrame();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) _scene.RequestQuit();
        if (event.type == SDL_WINDOWEVENT) _input->SetWindowSize(_window->Size());
        Feed(*_input, event);
    }
}

}  // namespace Kivra::Devices
