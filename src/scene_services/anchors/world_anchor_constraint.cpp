/*
 * Copies the first anchor's pose to the node at each update, so the node also follows when that
 * anchor is moved or another becomes the first.
 */
#include "scene_services/anchors/world_anchor_constraint.h"

#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Stage::SDK {

void WorldAnchorConstraint::Update() {
    const auto service = AnchorService::Instance();
    if (const auto anchor = service ? service->FirstAnchor() : nullptr) GetNode().SetPose(anchor->GetPose());
}

}  // namespace Kivra::Stage::SDK
