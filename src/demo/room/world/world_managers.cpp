#include "demo/room/world/world_managers.h"

#include "demo/common/core/locate_field_objects.h"
#include "engine/reflection/members.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Tavro::Managers {

using namespace Constraints;
using namespace Engine;

void DemoAnchoringManager::Describe(Members& members) { members.Field("WorldRoot", &DemoAnchoringManager::WorldRoot); }

Ref<Node> DemoAnchoringManager::GetAnchor() {
    const auto anchors = Stage::SDK::AnchorService::Instance();
    return anchors ? anchors->FirstAnchor() : nullptr;
}

void DemoAnchoringManager::OnAwake() {
    Common::LocateFieldObjects::LocateFields(*this);
    _constraints = WorldRoot->AddComponent<ConstrainTransform>().SetType(TransformConstraints::Position |
                                                                         TransformConstraints::Rotation);
}

void DemoAnchoringManager::Update() {
    if (_constraints) _constraints->Source = GetAnchor();
}

void DemoMirrorManager::Describe(Members& members) { members.Field("Mirror", &DemoMirrorManager::Mirror); }

void DemoMirrorManager::OnAwake() {
    Mirror->SetEnabled(false);
    StartRoutine(EnableMirrorNextFrame());
}

Routine DemoMirrorManager::EnableMirrorNextFrame() {
    // While the scene loads there is no frame yet, and the next one would be the first.
    co_await EndOfFrame{};
    co_await NextFrame{};
    if (Mirror) Mirror->SetEnabled(true);
}

}  // namespace Kivra::Tavro::Managers
