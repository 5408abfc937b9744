#pragma once

#include "engine/scene/component.h"

namespace Kivra::Stage::SDK {

/// Tells the adapter registries, when the scene loads, which classes this application has for each platform.
///
/// It also watches the frames. A headset that has lost its tracking, or has been taken off, all but stops drawing, and
/// should not go on looking alive to the installation: a run of slow frames disconnects the service host, and every
/// fast frame while it is not connected asks it to start.
class PlatformInitializer final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// A frame that lasts longer than this many seconds is slow.
    float DeadlineWithoutRender = 0.1f;
    /// So many slow frames in a row are borne; the next one disconnects.
    int RepeatingFramesWithoutRender = 3;

private:
    void Awake() override;
    void Update() override;

    int _currentRepeatingFramesWithoutRender = 0;
};

}  // namespace Kivra::Stage::SDK
