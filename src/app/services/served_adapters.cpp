/*
 * Builds the list of adapters through which the scene's services are served. Seven of them wrap
 * one service each, taken from its Instance(). The last, for debugging, instead gets a list of
 * scene components, found by class name in the current scene. The lookups happen anew at every
 * call, so the scene should be filled, and be the current one, before the call.
 */
#include "app/services/served_adapters.h"

#include <algorithm>

#include "camera/served/camera_service_adapter.h"
#include "engine/scene/scene.h"
#include "host/serving/adapter.h"
#include "protocol/lumo_services.h"
#include "scene_services/anchors/adapter/anchor_service_adapter.h"
#include "scene_services/anchors/anchor_service.h"
#include "scene_services/debug/debug_service_adapter.h"
#include "scene_services/draw/adapter/draw_service_adapter.h"
#include "scene_services/draw/draw_service.h"
#include "scene_services/game/adapter/game_service_adapter.h"
#include "scene_services/game/game_service.h"
#include "scene_services/hands/adapter/hand_skeleton_service_adapter.h"
#include "scene_services/hands/hand_skeleton_service.h"
#include "scene_services/render/adapter/render_service_adapter.h"
#include "scene_services/render/render_service.h"
#include "scene_services/stage/adapter/stage_service_adapter.h"
#include "scene_services/stage/stage_service.h"

namespace Kivra::App {

using namespace Stage::SDK;

namespace {

/// The objects whose settings the debug service lists, in its order.
std::vector<Engine::Ref<Engine::Object>> DebugCategories(const Engine::Scene& scene) {
    // Asks for the common base type, to have one list in which any class can be found by name.
    // Inactive components count too, so a service that is switched off keeps its settings in the
    // list.
    const auto components = scene.FindComponents<Engine::Component>(Engine::Search::IncludeInactive);
    std::vector<Engine::Ref<Engine::Object>> categories;
    // The order of these names is the order of the result, whatever the order of the components in
    // the scene.
    for (const std::string_view name : {"GameService", "AnchorService", "StageService", "CameraService", "DrawService",
                                        "RenderService", "HandSkeletonService", "SkeletonConsumer"}) {
        // Compares the ClassName of each component with the name and stops at the first match, so
        // a second component of the same class is not listed.
        const auto found = std::ranges::find(components, name, &Engine::Component::ClassName);
        // A name without a component is passed over, with no empty entry and no error: a scene
        // without a DrawService yields seven categories instead of eight, and those after it move
        // up by one. A renamed class would drop out in the same quiet way, so change its string
        // here too.
        if (found != components.end()) categories.emplace_back(*found);
    }
    return categories;
}

}  // namespace

// The adapters and the categories are tied to what is in the scene at this moment; components
// added later do not join the list of categories.
Adapters MakeServedAdapters() {
    Adapters adapters;
    // The game.
    adapters.push_back(MakeGameServiceAdapter(Stage::SDK::GameService::Instance()));
    // Anchors and guardians.
    adapters.push_back(MakeAnchorServiceAdapter(Stage::SDK::AnchorService::Instance()));
    // Scene objects.
    adapters.push_back(MakeStageServiceAdapter(Stage::SDK::StageService::Instance()));
    // The camera and its recorder.
    adapters.push_back(MakeCameraServiceAdapter(Stage::SDK::CameraService::Instance()));
    // Debug drawing.
    adapters.push_back(MakeDrawServiceAdapter(Stage::SDK::DrawService::Instance()));
    // Rendered views.
    adapters.push_back(MakeRenderServiceAdapter(Stage::SDK::RenderService::Instance()));
    // The wearer's hands.
    adapters.push_back(MakeHandSkeletonServiceAdapter(Stage::SDK::HandSkeletonService::Instance()));
    // The settings of all the above, and of the skeleton consumer.
    adapters.push_back(MakeDebugServiceAdapter({DebugCategories(Engine::Scene::Current())}));
    return adapters;
}

}  // namespace Kivra::App
