#pragma once

#include "engine/render/planar_mirror.h"
#include "engine/scene/node.h"

namespace Kivra::App {

/// Metres from the middle of the room to the wall that a visitor faces at first.
inline constexpr float kBackWallZ = 3.7f;

/// A studio about the origin of `room`: a floor that stands can hit, with a round carpet two metres out; walls,
/// windows and a ceiling, all of which are seen only from inside.
void AddInterior(Engine::Node& room);

/// A large mirror on feet, before the right half of the back wall.
Engine::PlanarMirror& AddMirror(Engine::Node& room);

}  // namespace Kivra::App
