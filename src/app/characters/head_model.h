#pragma once

#include "app/characters/mannequin.h"
#include "app/characters/skin_builder.h"

namespace Kivra::App {

/// Adds a head with a face and hair to an upright bone at the top of the neck.
void AddHead(SkinBuilder& skin, int head, const MannequinDesign& design);

}  // namespace Kivra::App
