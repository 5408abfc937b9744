#pragma once

#include <memory>
#include <string_view>

#include "engine/core/subscription.h"
#include "engine/device/input.h"
#include "engine/scene/scene.h"

namespace Kivra::Testing {

/// A person at the mouse and the keyboard. It installs the machine's input; every action steps the scene.
class Desk {
public:
    explicit Desk(Engine::Scene& scene);

    Engine::Input& Devices() { return *_input; }
    void Step();

    /// The pixel at which a point of a node's rectangle is seen, on a screen or a world canvas.
    Engine::Vec2 PixelOf(Engine::Node& node, const Engine::Vec2& fraction = {0.5f, 0.5f}) const;

    void MoveTo(const Engine::Vec2& pixel);
    void Press(Engine::Key key = Engine::Key::MouseLeft);
    void Release(Engine::Key key = Engine::Key::MouseLeft);
    void Tap(Engine::Key key);
    void Click(Engine::Node& node, const Engine::Vec2& fraction = {0.5f, 0.5f});
    void Drag(const Engine::Vec2& from, const Engine::Vec2& to);
    void TurnWheel(float notches);
    void Type(std::string_view text);
    /// Clicks a text input, types over its text and presses Enter.
    void Edit(Engine::Node& input, std::string_view text);

private:
    Engine::Scene& _scene;
    std::shared_ptr<Engine::Input> _input = std::make_shared<Engine::Input>();
    Engine::Subscription _installed;
};

}  // namespace Kivra::Testing
