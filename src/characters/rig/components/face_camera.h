#pragma once

#include "engine/render/camera.h"

namespace Kivra::Stage::SDK::Components {

/// Turns its node about the vertical so that its forward axis faces a camera. Straight under or over the camera the
/// node stays as it is.
class FaceCamera : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// When empty, the main camera is taken.
    Engine::Ref<Engine::Camera> Camera;

private:
    void Update() override;
};

}  // namespace Kivra::Stage::SDK::Components
