#include "engine/device/input.h"

#include "engine/device/devices.h"

namespace Kivra::Engine {

void Input::NextFrame() {
    _pressed.reset();
    _released.reset();
    _struck.reset();
    _typed.clear();
    _motion = {0, 0};
    _wheel = 0;
}

void Input::Press(Key key) {
    if (!IsDown(key)) _pressed.set(Index(key));
    _down.set(Index(key));
    _struck.set(Index(key));
}

void Input::Release(Key key) {
    if (IsDown(key)) _released.set(Index(key));
    _down.reset(Index(key));
}

void Input::MoveMouse(const Vec2& position) {
    _motion += position - _mouse;
    _mouse = position;
}

std::shared_ptr<Input> ThisInput() {
    if (auto installed = FindDevice<Input>()) return installed;
    static const auto idle = std::make_shared<Input>();
    return idle;
}

}  // namespace Kivra::Engine
