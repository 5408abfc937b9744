#pragma once

#include "engine/scene/scene.h"

/// The demonstration. Add it inside Scene::Load, after the main camera and the SkeletonConsumer, whose characters fill
/// the shelf. It makes the roots "Network", "Managers" and "WorldRoot", which holds the room. What only
/// stands in for a real room goes on `sceneryLayer`.
namespace Kivra::App {

/// As a headset has it, with the root "Hands" and the hand menu.
void AddHeadsetDemonstration(Engine::Scene& scene, int sceneryLayer);

/// The same room, as its dedicated server has it.
void AddServerDemonstration(Engine::Scene& scene, int sceneryLayer);

}  // namespace Kivra::App
