/*
 * Puts the demonstration together for a headset or for its dedicated server. Both variants make
 * the network node, a "Managers" root and the room; only the headset variant adds the hands and
 * their menu. The builders return what they made, and the code here passes it on to the managers,
 * so the mirror, the world root, the hand models and the menu's switches must each exist before
 * the line that hands them over. The shelf's captions come from the character blueprints, in their
 * order.
 */
#include "app/room/demonstration.h"

#include <string>
#include <vector>

#include "app/room/hand_menu.h"
#include "app/room/hands.h"
#include "app/room/interior.h"
#include "app/room/shelf.h"
#include "characters/consumer/skeleton_consumer.h"
#include "demo/room/menus/menu_managers.h"
#include "demo/room/networking/demo_client_manager.h"
#include "demo/room/networking/demo_server_manager.h"
#include "demo/room/scene_names.h"
#include "demo/room/shelf/demo_selection_manager.h"
#include "demo/room/world/world_managers.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::App {

using namespace Engine;
using namespace Tavro::Managers;
using namespace Tavro::Networking;

namespace {

Node& AddNetwork(Scene& scene) {
    Node& player = scene.CreateBlueprint("DemoPlayer");
    player.AddComponent<NetworkObject>();
    player.AddComponent<DemoPlayer>();
    player.AddComponent<LocalPlayer>();

    Node& network = scene.CreateNode("Network");
    network.AddComponent<NetworkManager>().PlayerBlueprint = player;
    network.AddComponent<NetworkTransport>();
    network.AddComponent<ServerDiscovery>();
    return network;
}

/// "Milo" for "Milo (Tavro)".
std::vector<std::string> CharacterCaptions(const Scene& scene) {
    std::vector<std::string> captions;
    for (const auto& character : scene.FindComponent<Stage::SDK::SkeletonConsumer>()->CharacterBlueprints) {
        const std::string& name = character->GetNode().Name();
        // A name without " (" is kept whole: find then returns npos, and substr takes everything.
        captions.push_back(name.substr(0, name.find(" (")));
    }
    return captions;
}

/// Each manager has a node of its own, so that losing one takes no other with it.
template <class Manager>
Manager& AddManager(Node& managers) {
    return managers.CreateChild(ShortTypeName<Manager>()).template AddComponent<Manager>();
}

void AddRoom(Scene& scene, Node& managers, int sceneryLayer) {
    // The layers come first, because AddShelf puts its stands on one of them.
    for (const char* layer : Tavro::Layers::kAll) scene.DefineLayer(layer);
    Node& world = scene.CreateNode("WorldRoot");
    Node& room = world.CreateChild("Room");
    room.SetLayer(sceneryLayer);
    AddInterior(room);
    AddManager<DemoMirrorManager>(managers).Mirror = AddMirror(room);
    // The shelf hangs from WorldRoot beside the room, not inside it, so the scenery layer is not
    // set on it here.
    AddShelf(world, CharacterCaptions(scene));
    AddManager<DemoSelectionManager>(managers);
    AddManager<DemoAnchoringManager>(managers).WorldRoot = world;
}

/// The anchor service reads the device's own boundary only when asked, and until then the switch has nothing to show.
void EnsureAGuardian() {
    const auto anchors = Stage::SDK::AnchorService::Instance();
    // Once an id is known, further clicks ask for nothing.
    if (anchors && anchors->GetGuardianIds().empty()) anchors->GetGuardian("");
}

}  // namespace

void AddHeadsetDemonstration(Scene& scene, int sceneryLayer) {
    Node& network = AddNetwork(scene);
    Node& managers = scene.CreateNode("Managers");
    AddManager<DemoClientManager>(managers).SetNetworking(*network.GetComponent<NetworkManager>(),
                                                          *network.GetComponent<NetworkTransport>(),
                                                          *network.GetComponent<ServerDiscovery>());
    const HandModels hands = AddHands(scene);
    // The menu becomes a child of the tracked hand's node and a sibling of its "Model". HandModel
    // switches off only "Model" when the hand is not seen, so that does not switch off the menu.
    const HandMenu menu = AddHandMenu(hands.Left->GetNode());
    AddRoom(scene, managers, sceneryLayer);

    auto& visibility = AddManager<DemoHandsManager>(managers);
    visibility.HandRenderers = {hands.Left, hands.Right};
    visibility.AppHandsPanel = menu.Hands;
    // This is added beside whatever the manager does with the switch: the click itself makes the
    // request.
    menu.Guardians->Clicker()->Clicked.OnRaised.Add(EnsureAGuardian);
    AddManager<DemoGuardianManager>(managers).TogglePanel = menu.Guardians;
    auto& calibration = AddManager<DemoDeviceCalibrationManager>(managers);
    calibration.TogglePanel = menu.Calibration;
    calibration.ProgressBar = menu.Progress;
}

void AddServerDemonstration(Scene& scene, int sceneryLayer) {
    AddNetwork(scene);
    Node& managers = scene.CreateNode("Managers");
    // Unlike the client manager, this one is handed no network components here, so AddNetwork's
    // result goes unused.
    AddManager<DemoServerManager>(managers);
    AddRoom(scene, managers, sceneryLayer);
}

}  // namespace Kivra::App
