#pragma once

#include "engine/scene/scene.h"

namespace Kivra::App {

/// The components that pose the two models, each on its hand's node.
struct HandModels {
    Engine::Ref<Engine::Component> Left;
    Engine::Ref<Engine::Component> Right;
};

/// The root "Hands" with "LeftHand" and "RightHand": tracked, shown while they are seen, and able to touch a stand with
/// the index finger and to grab it.
HandModels AddHands(Engine::Scene& scene);

}  // namespace Kivra::App
