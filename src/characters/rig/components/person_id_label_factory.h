#pragma once

#include <string>

#include "engine/scene/node.h"

namespace Kivra::Stage::SDK::Utilities::PersonIdLabelFactory {

/// Adds a child to `owner` that shows `id` half a metre above `parentJoint`, turned to the main camera.
Engine::Node& CreateLabel(const std::string& id, Engine::Node& owner, Engine::Node& parentJoint);

}  // namespace Kivra::Stage::SDK::Utilities::PersonIdLabelFactory
