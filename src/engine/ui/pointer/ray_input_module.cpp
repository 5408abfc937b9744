/*
 * Supplies the ray that PointerSystem polls, taken from a node's position and forward axis.
 */
#include "engine/ui/pointer/ray_input_module.h"

#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer/pointer_system.h"

namespace Kivra::Engine {

void RayInputModule::Describe(Members& members) {
    members.Field("RayNode", &RayInputModule::RayNode);
    members.Field("IsPressed", &RayInputModule::IsPressed);
    members.Field("Cursor", &RayInputModule::Cursor);
}

// Joins once and not per enabling: a disabled module stays listed and yields no ray, which ends
// its hover and press.
void RayInputModule::Awake() { GetScene().Use<PointerSystem>().Add(*this); }

std::optional<Ray> RayInputModule::CurrentRay() const {
    if (!IsRunning() || !RayNode || !RayNode->IsActiveInHierarchy()) return std::nullopt;
    return Ray{RayNode->Position(), RayNode->Forward()};
}

}  // namespace Kivra::Engine
