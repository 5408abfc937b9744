#pragma once

#include "engine/device/input.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

/// Moves its node as a person at the window asks: W, A, S, D or the arrows to walk, Q and E to sink and rise, Shift to
/// hurry, and the mouse with its right button held to look around. It writes the pose only then, and starts from the
/// pose that it finds, so others may move the node too.
class FlyCamera : public Component {
public:
    static void Describe(Members& members);

    /// In metres a second.
    float Speed = 1.5f;
    float DegreesPerPixel = 0.15f;

private:
    void Update() override;
    void Look(const Vec2& pixels);
    void Move(const Input& input);
};

}  // namespace Kivra::Engine
