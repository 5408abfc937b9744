#pragma once

#include <bitset>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace Kivra::Engine {

/// The keys, by their place on a US keyboard, and the buttons of the mouse.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Enter, Escape, Backspace, Delete, Tab, Space, Home, End, Left, Right, Up, Down, Shift, Control, Alt,
    MouseLeft, MouseMiddle, MouseRight,
};
// clang-format on

/// The keyboard, the mouse and the window as one frame sees them. The window feeds it, and so may a test:
///
///     const auto input = std::make_shared<Input>();
///     const Subscription installed = InstallDevice<Input>(input);
///     input->Press(Key::MouseLeft);
///     scene.Step();
///     input->NextFrame();
///
/// Positions are pixels from the bottom left of the window. Main thread only.
class Input {
public:
    bool IsDown(Key key) const { return _down[Index(key)]; }
    /// In this frame. A quick tap is both pressed and released.
    bool WasPressed(Key key) const { return _pressed[Index(key)]; }
    bool WasReleased(Key key) const { return _released[Index(key)]; }
    /// WasPressed, and again each time a held key repeats; for editing text.
    bool WasStruck(Key key) const { return _struck[Index(key)]; }
    /// What was typed in this frame, as UTF-8.
    const std::string& TypedText() const { return _typed; }

    Vec2 MousePosition() const { return _mouse; }
    /// In this frame.
    Vec2 MouseMotion() const { return _motion; }
    /// Notches in this frame, positive away from the user.
    float Wheel() const { return _wheel; }

    /// In pixels, at least 1 x 1. Without a window, the size of a screenshot.
    glm::ivec2 WindowSize() const { return _windowSize; }

    /// Set by the user interface while it edits text; whatever else listens to keys then leaves them alone.
    bool IsKeyboardTaken() const { return _isKeyboardTaken; }
    void SetKeyboardTaken(bool taken) { _isKeyboardTaken = taken; }

    // Feeding

    /// Forgets what lasts only for one frame.
    void NextFrame();
    /// On a key that is already down, a repeat.
    void Press(Key key);
    void Release(Key key);
    void Type(std::string_view text) { _typed += text; }
    void MoveMouse(const Vec2& position);
    void TurnWheel(float notches) { _wheel += notches; }
    void SetWindowSize(const glm::ivec2& size) { _windowSize = glm::max(size, 1); }

private:
    using Keys = std::bitset<static_cast<std::size_t>(Key::MouseRight) + 1>;

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    Keys _down;
    Keys _pressed;
    Keys _released;
    Keys _struck;
    std::string _typed;
    Vec2 _mouse{0, 0};
    Vec2 _motion{0, 0};
    float _wheel = 0;
    glm::ivec2 _windowSize{1280, 720};
    bool _isKeyboardTaken = false;
};

/// The installed input (see devices.h); without one, an input that nobody touches.
std::shared_ptr<Input> ThisInput();

/// The size in pixels of the main camera's picture.
inline glm::ivec2 ScreenSize() { return ThisInput()->WindowSize(); }

}  // namespace Kivra::Engine
