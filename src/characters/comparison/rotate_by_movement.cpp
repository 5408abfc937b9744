#include "characters/comparison/rotate_by_movement.h"

#include <cmath>

#include "engine/reflection/members.h"
#include "engine/scene/node.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

void RotateByMovement::Describe(Members& members) {
    members.Field("Radius", &RotateByMovement::Radius);
    members.Field("SmoothPositions", &RotateByMovement::SmoothPositions);
}

void RotateByMovement::Update() {
    Node& node = GetNode();
    const Vec3 position = node.Position();
    const Vec3 move = position - _previousPosition.value_or(position);
    _previousPosition = position;

    const float roll = -glm::degrees(glm::length(move) / Radius);
    _previousAngle = std::isfinite(roll) ? std::lerp(_previousAngle, roll, Clamp01(1 - SmoothPositions)) : 0;
    const Vec3 axis = Normalize(glm::cross(Normalize(move), kUp));
    node.SetLocalRotation(node.LocalRotation() * AngleAxis(_previousAngle, axis));
}

}  // namespace Kivra::Stage::SDK
