#pragma once

#include <span>
#include <string>

#include "engine/scene/node.h"

namespace Kivra::App {

/// A sideboard along the left half of the back wall, with an empty stand above each caption. The stands are the shared
/// room's networked objects, numbered from 1.
void AddShelf(Engine::Node& world, std::span<const std::string> captions);

}  // namespace Kivra::App
