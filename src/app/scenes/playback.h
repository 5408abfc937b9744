#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// The playback manager with the built-in clip as its file, and the take recorder. After the skeleton consumer.
void AddPlayback(Engine::Scene& scene);

}  // namespace Kivra::App
