#pragma once

#include "engine/scene/node.h"

/// Aiming is done in the space of a bone's parent, where it is exact even under an unevenly scaled ancestor. Each
/// function makes the shortest turn, which is half a turn for opposite directions.
namespace Kivra::Stage::SDK {

/// Turns `bone` so that what pointed along `from` points along `to`, both in the world. Nothing turns when either is
/// zero or not finite.
void TurnBone(Engine::Node& bone, const Engine::Vec3& from, const Engine::Vec3& to);

/// Turns `bone`, from the local rotation `rest`, until its first child lies along `direction` of the world. The bone
/// keeps its pose when it has no child, or the direction is zero or not finite.
void AimBone(Engine::Node& bone, const Engine::Quat& rest, const Engine::Vec3& direction);

}  // namespace Kivra::Stage::SDK
