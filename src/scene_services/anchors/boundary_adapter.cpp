/*
 * Takes the default play area from the scene: the child transforms of the anchor service's
 * DefaultBoundary node become the corners, and without that node there are none.
 */
#include "scene_services/anchors/boundary_adapter.h"

#include "host/scene/transform_extensions.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Stage::SDK::BoundaryAdapters {

std::vector<Engine::Vec3> DefaultBoundaryAdapter::GetPoints() {
    const Engine::Ref<Engine::Node> boundary = AnchorService::Instance()->DefaultBoundary;
    return boundary ? GetChildTransformsAsPoints(*boundary) : std::vector<Engine::Vec3>();
}

}  // namespace Kivra::Stage::SDK::BoundaryAdapters
