#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace Kivra::App {

/// Stores the installation's characters in the scene as blueprints, each a mannequin with a KivraCharacter and a name
/// of the form "Milo (Tavro)". The first is an adult of 1.75 m. The last, "Invisible (Tavro)", has a whole body too,
/// in a material that is clear until someone gives it a colour.
std::vector<Engine::Ref<Engine::Node>> CreateCharacterBlueprints(Engine::Scene& scene);

}  // namespace Kivra::App
