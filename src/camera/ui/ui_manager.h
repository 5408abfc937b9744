#pragma once

#include "engine/render/camera.h"
#include "engine/ui/graphics/canvas_text.h"
#include "engine/ui/graphics/images.h"

namespace Kivra::Stage::SDK::UI {

/// Shows the device's own state, and changes none of it: the attempts to find Bralt while it is not connected, the
/// camera's picture while that streams, and the recorder's state while that is ready. It needs a camera service and
/// all four settings, and switches itself off at its start when one is missing.
class UIManager final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// Becomes the camera of the canvas that holds `Background`.
    Engine::Ref<Engine::Camera> BackgroundCamera;
    Engine::Ref<Engine::RawImage> Background;
    Engine::Ref<Engine::CanvasText> VideoRecordingText;
    Engine::Ref<Engine::CanvasText> ConnectionAttemptsText;

private:
    void Start() override;
    void Update() override;

    void UpdateConnectionUI() const;
    void UpdateCameraUI() const;
};

}  // namespace Kivra::Stage::SDK::UI
