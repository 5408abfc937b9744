/*
 * Builds small servers and headsets inside one test process and operates their panels as a person
 * would. A Machine fills its own scene, and its Click and Edit first scroll the target into view
 * and then act through a simulated desk. PanelsTest owns the machines and steps them together in
 * Until, which is how messages get from one to another. Join relies on that loop, so a server has
 * to be booted before it.
 */
#include "app/panels/panels_fixture.h"

#include <chrono>
#include <thread>

#include "app/characters/blueprints.h"
#include "app/panels/debug_panel.h"
#include "app/panels/operator_panel.h"
#include "demo/room/networking/demo_server_manager.h"
#include "engine/ui/builders.h"

namespace Kivra::App {

using namespace Engine;
using namespace Tavro::Managers;
using namespace Tavro::Networking;

Machine::Machine(Role role) {
    World.Load([&] {
        CreateMainCamera(World, {0, 1.6f, -3}).GetNode().LookAt({1, 1, 0});
        Consumer = World.CreateNode("SkeletonConsumer").AddComponent<Stage::SDK::SkeletonConsumer>();
        for (const Ref<Node>& blueprint : CreateCharacterBlueprints(World)) {
            Consumer->CharacterBlueprints.push_back(blueprint->GetComponent<Stage::SDK::KivraCharacter>());
        }

        Node& network = World.CreateNode("Network");
        Transport = network.AddComponent<NetworkTransport>();
        auto& discovery = network.AddComponent<ServerDiscovery>();
        auto& manager = network.AddComponent<NetworkManager>();
        manager.PlayerBlueprint = World.CreateBlueprint("Player");
        manager.PlayerBlueprint->AddComponent<NetworkObject>();
        manager.PlayerBlueprint->AddComponent<DemoPlayer>();
        if (role == Role::Server) {
            network.AddComponent<DemoServerManager>();
            AddOperatorPanel(World);
        } else {
            Client = network.AddComponent<DemoClientManager>();
            Client->SetNetworking(manager, *Transport, discovery);
            AddDebugPanel(World);
        }
    });
}

// The path must lead to a node that has an input, or a text at or below it, since the result of
// the text search is used without a check.
std::string Machine::TextOf(std::string_view path) const {
    const Ref<TextInput> input = (*this)[path].GetComponent<TextInput>();
    return input ? input->Text() : (*this)[path].FindComponent<CanvasText>()->Text;
}

void Machine::Click(std::string_view path) {
    Testing::Desk desk(World);
    // When scrolling fails, the assertion records it and leaves this helper without clicking; the
    // calling test carries on.
    ASSERT_TRUE(ScrollTo(desk, (*this)[path])) << path;
    desk.Click((*this)[path]);
}

void Machine::Edit(std::string_view row, std::string_view text) {
    Testing::Desk desk(World);
    ASSERT_TRUE(ScrollTo(desk, (*this)[row])) << row;
    desk.Edit(*(*this)[row].Find("Input"), text);
}

bool ScrollTo(Testing::Desk& desk, Node& node) {
    const Ref<ScrollView> list = node.Lineage().FirstComponent<ScrollView>();
    // A node outside a scroll view needs no scrolling and counts as in view.
    if (!list) return true;
    Node& viewport = list->Viewport->GetNode();
    // The mouse has to rest over the list first, so that the wheel turns act on it.
    desk.MoveTo(desk.PixelOf(viewport));
    // How many pixels the node's edge lies above the same edge of the viewport, where 1 is the top
    // and 0 the bottom.
    const auto beyond = [&](float edge) {
        return desk.PixelOf(node, {0, edge}).y - desk.PixelOf(viewport, {0, edge}).y;
    };
    for (int notch = 0; notch < 100; ++notch) {
        // Both edges may overshoot by half a pixel to absorb rounding. If the top is 12 pixels too
        // high, beyond(1) is 12 and the wheel turns by 1; if the bottom is cut off instead,
        // beyond(1) is negative and it turns by -1. A node taller than the viewport never
        // satisfies both, so the loop runs out after 100 notches.
        if (beyond(1) < 0.5f && beyond(0) > -0.5f) return true;
        desk.TurnWheel(Sign(beyond(1)));
    }
    return false;
}

Machine& PanelsTest::Boot(Machine::Role role) {
    // A std::list does not move its elements, so references to machines booted earlier stay valid
    // as more are added.
    Machine& machine = machines.emplace_back(role);
    machine.World.Step();
    if (role == Machine::Role::Headset) {
        EXPECT_FALSE(machine["DebugPanel"].IsActive());
        machine["DebugPanel"].SetActive(true);
    }
    return machine;
}

Machine& PanelsTest::Join() {
    Machine& headset = Boot(Machine::Role::Headset);
    // Expects rather than asserts, because a fatal assertion cannot leave a function that returns
    // a value. The headset is handed back even if it never got in.
    EXPECT_TRUE(Until([&] { return static_cast<bool>(headset.Client->LocalUser()); }));
    return headset;
}

bool PanelsTest::Until(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    // The limit is real time, not a number of frames. The condition is tested before the first
    // step, so one that already holds costs no frame, and the short sleep in each round gives the
    // network time to deliver.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        for (Machine& machine : machines) machine.World.Step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace Kivra::App
