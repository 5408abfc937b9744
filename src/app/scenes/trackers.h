#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// The other headsets and the vision server's detections. The scene must have its ObjectTransformConsumer.
void AddTrackers(Engine::Scene& scene);

/// It starts disabled.
void AddWebStreamer(Engine::Scene& scene);

}  // namespace Kivra::App
