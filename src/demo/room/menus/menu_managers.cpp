#include "demo/room/menus/menu_managers.h"

#include <algorithm>
#include <utility>

#include "demo/common/extensions/node_extensions.h"
#include "demo/room/networking/demo_client_manager.h"
#include "demo/room/scene_names.h"
#include "engine/hands/hand_skeleton.h"
#include "engine/reflection/members.h"
#include "engine/render/renderer.h"
#include "host/entry/service_container.h"
#include "host/entry/service_manager.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Tavro::Managers {

using namespace Engine;
using Stage::SDK::AnchorService;
using Stage::SDK::ServiceManager;

void DemoHandsManager::Describe(Members& members) {
    members.Field("HandsVisible", &DemoHandsManager::HandsVisible);
    members.Field("HandRenderers", &DemoHandsManager::HandRenderers);
    members.Field("AppHandsPanel", &DemoHandsManager::AppHandsPanel);
}

void DemoHandsManager::Start() {
    if (AppHandsPanel) AppHandsPanel->Clicker()->Clicked.AddListener(this, &DemoHandsManager::ToggleHandsVisibilityAll);
    // As a change from the opposite state, so that the panel and the renderers take it.
    ToggleHandsVisibilityLocal(std::exchange(HandsVisible, !HandsVisible));
    StartRoutine(MoveBonesToHandsLayer());
}

void DemoHandsManager::ToggleHandsVisibilityAll() {
    const auto client = DemoClientManager::InstanceIn(GetScene());
    if (client && client->LocalUser()) {
        client->LocalUser()->SendHandsVisibilityChange(!HandsVisible);
    } else {
        ToggleHandsVisibilityLocal(!HandsVisible);
    }
}

void DemoHandsManager::ToggleHandsVisibilityLocal(bool isVisible) {
    if (isVisible == HandsVisible) return;
    if (AppHandsPanel) AppHandsPanel->SetActivationState(isVisible);
    for (const Ref<Component>& hand : HandRenderers) {
        if (!hand) continue;
        hand->SetEnabled(isVisible);
        for (const Ref<Renderer>& renderer : hand->GetNode().FindComponents<Renderer>(Search::IncludeInactive)) {
            renderer->SetEnabled(isVisible);
        }
    }
    HandsVisible = isVisible;
}

Routine DemoHandsManager::MoveBonesToHandsLayer() {
    co_await NextFrame{};
    std::vector<Ref<HandSkeleton>> waiting;
    for (const Ref<Component>& hand : HandRenderers) {
        if (hand) waiting.push_back(hand->GetNode().GetComponent<HandSkeleton>());
    }
    while (!waiting.empty()) {
        co_await NextFrame{};
        std::erase_if(waiting, [](const Ref<HandSkeleton>& skeleton) {
            if (!skeleton) return true;
            for (const HandBone& bone : skeleton->Bones()) {
                if (bone.Transform) Common::SetLayer(*bone.Transform, Layers::kHands);
            }
            return !skeleton->Bones().empty();
        });
    }
}

void DemoGuardianManager::Describe(Members& members) {
    members.Field("IsVisible", &DemoGuardianManager::IsVisible);
    members.Field("TogglePanel", &DemoGuardianManager::TogglePanel);
}

void DemoGuardianManager::Start() {
    IsVisible = false;
    if (!TogglePanel) return;
    TogglePanel->SetActivationState(false);
    TogglePanel->Clicker()->Clicked.AddListener(this, &DemoGuardianManager::ToggleVisibilityAll);
}

void DemoGuardianManager::ToggleVisibilityLocal(bool isVisible) {
    if (TogglePanel) TogglePanel->SetActivationState(isVisible);
    if (const auto anchors = AnchorService::Instance()) {
        isVisible ? anchors->ShowAllGuardians() : anchors->HideAllGuardians();
    }
    IsVisible = isVisible;
}

void DemoDeviceCalibrationManager::Describe(Members& members) {
    members.Field("TogglePanel", &DemoDeviceCalibrationManager::TogglePanel);
    members.Field("ProgressBar", &DemoDeviceCalibrationManager::ProgressBar);
}

void DemoDeviceCalibrationManager::Start() {
    if (!TogglePanel) return;
    TogglePanel->SetActivationState(false);
    TogglePanel->Clicker()->Clicked.AddListener(this, &DemoDeviceCalibrationManager::ActivateDeviceCalibration);
}

void DemoDeviceCalibrationManager::ActivateDeviceCalibration() {
    if (const auto host = ServiceManager::Server()) {
        TogglePanel->IsActive ? host->StopDeviceCaibration() : host->StartDeviceCaibration();
    }
    TogglePanel->ToggleOther();
}

void DemoDeviceCalibrationManager::Update() {
    const auto host = ServiceManager::Server();
    if (!host) return;
    // The vision server may say anything, and the bar must stay within its track.
    const auto progress = static_cast<float>(std::clamp(host->CalibrationProgress(), 0.0, 1.0));
    if (ProgressBar) ProgressBar->SetProgress(progress, "Device Calbration:");
    if (progress >= 1 && TogglePanel) TogglePanel->SetActivationState(false);
}

}  // namespace Kivra::Tavro::Managers
