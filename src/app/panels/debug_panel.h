#pragma once

#include "engine/scene/scene.h"

// The headset's debug interface. Call these while the scene loads.
namespace Kivra::App {

/// The root "DebugPanel", with a page each for the settings, the log and the information. It is hidden from the first
/// frame on, and takes its place before the main camera whenever it is activated. Needs a skeleton consumer.
void AddDebugPanel(Engine::Scene& scene);

/// The ray by which a hand operates the panels, and the rule that hides the node "HandMenu"'s canvas with its hand.
/// Needs the room's hands.
void AddHandPointer(Engine::Scene& scene);

}  // namespace Kivra::App
