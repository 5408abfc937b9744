/*
 * Runs a server and two clients as separate scenes in one process, for tests of the multiuser
 * code. A RoomTest steps the scenes in turn until a condition holds, so messages travel only while
 * Until is running. The Talker components write what reaches them into their peer's list of lines,
 * which the tests then compare. Peers have the same stands with the same scene ids, which lets
 * their objects be matched.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include "engine/multiuser/network_manager.h"
#include "engine/multiuser/network_transform.h"
#include "engine/multiuser/network_transport.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "support/engine/log_capture.h"

namespace Kivra::Engine {

using Lines = std::vector<std::string>;

/// On the stands and the players; writes down what happens to it.
struct Talker : NetworkComponent {
    // Players are copies of the blueprint, and storing the pointer lets them write to the same
    // list as the Talker it was set on.
    static void Describe(Members& members) { members.Stored(&Talker::Heard); }

    void DeclareCalls(RemoteCalls& calls) override {
        calls.Add("Say", &Talker::Say, Caller::AnyClient);
        calls.Add("Hear", &Talker::Hear, Caller::Server);
        calls.Add("Grab", &Talker::Grab, Caller::AnyClient);
        calls.Add("Release", &Talker::Release, Caller::Owner);
        calls.Add("Quit", &Talker::Quit, Caller::AnyClient);
    }

    void Say(const std::string& text, bool isForAll) {
        Note(text + " from " + std::to_string(SenderId()));
        // Leaving out the server's id leaves out no client, so the sender hears its own text too;
        // otherwise it is the sender that is skipped.
        CallClientsExcept(isForAll ? kServerId : SenderId(), &Talker::Hear, {text.begin(), text.end()});
    }
    void Hear(std::vector<std::uint8_t> text) { Note({text.begin(), text.end()}); }
    void Grab(ClientId client) {
        // A client may take the object only in its own name, so the id it passes is checked
        // against the sender.
        if (VerifySender(client)) GetNetworkObject().SetOwner(client);
    }
    void Release() { GetNetworkObject().SetOwner(kServerId); }
    // Destroys the network manager while a call that came through it is still being handled.
    void Quit() { GetScene().FindComponent<NetworkManager>()->GetNode().DestroyImmediate(); }

    void Awake() override { NotePlayer("+"); }
    void OnDestroy() override { NotePlayer("-"); }
    void NotePlayer(const std::string& sign) {
        if (!GetNetworkObject().IsPlayer()) return;
        // Gives lines such as "+served 2" on the server, "+local 2" at client 2 and "-remote 2" at
        // another client.
        Note(sign + (IsServer() ? "served " : IsLocalPlayer() ? "local " : "remote ") + std::to_string(OwnerId()));
    }
    void Note(const std::string& line) { Heard->push_back(line); }

    Lines* Heard = nullptr;
};

/// A scene with a manager and two stands.
struct Peer {
    Peer() {
        Manager->GetNode().AddComponent<NetworkTransport>();
        Manager->PlayerBlueprint = World.CreateBlueprint("Player");
        Furnish(*Manager->PlayerBlueprint, 0);
        Furnish(World.CreateNode("Other stand"), 2);
    }

    Talker& Furnish(Node& node, int id) {
        node.AddComponent<NetworkObject>().SceneId = id;
        node.AddComponent<NetworkTransform>();
        return node.AddComponent<Talker>([this](Talker& talker) { talker.Heard = &Heard; });
    }
    NetworkTransport& Transport() const { return *Manager->GetNode().GetComponent<NetworkTransport>(); }
    Ref<Talker> PlayerOf(ClientId client) const {
        for (const auto& talker : World.FindComponents<Talker>()) {
            if (talker->GetNetworkObject().IsPlayer() && talker->OwnerId() == client) return talker;
        }
        return nullptr;
    }
    Lines Take() { return std::exchange(Heard, {}); }

    // Declared before the scene and so destroyed after it, because players still write their last
    // line when the scene goes.
    Lines Heard;
    Scene World;
    Ref<NetworkManager> Manager = World.CreateNode("Network").AddComponent<NetworkManager>();
    // Comes after the scene and the list, which it uses. Its node lies under a parent, unlike that
    // of the other stand.
    Talker& Stand = Furnish(World.CreateNode("Pivot").CreateChild("Stand"), 1);
    // While set, Until does not step this peer, which then neither sends nor answers.
    bool IsFrozen = false;
};

struct RoomTest : testing::Test {
    /// Steps every peer until the condition holds.
    [[nodiscard]] bool Until(const std::function<bool()>& condition) {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // The condition is tested first, so nothing is stepped if it already holds.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            for (Peer& peer : peers) {
                if (!peer.IsFrozen) peer.World.Step();
            }
            std::this_thread::sleep_for(200us);
        }
        return true;
    }

    Peer& Join(Peer& peer) {
        peer.Manager->StartClient();
        // Being connected is not enough: the client's own player has to exist in its scene as
        // well.
        EXPECT_TRUE(Until([&] { return peer.Manager->IsConnected() && peer.PlayerOf(peer.Stand.LocalClientId()); }));
        return peer;
    }

    /// Returns once all that `from` has sent, and what the server made of it, has reached the connected clients.
    void Settle(Peer& from) {
        // Works as a mark behind the earlier messages and relies on their arriving in order. The
        // server notes it and passes it on to the clients, the sender included.
        from.Stand.CallServer(&Talker::Say, "settled", true);
        for (Peer& peer : peers) {
            // A peer that is neither client nor server would not hear the mark, and waiting for it
            // would run into the time limit.
            if (!peer.Manager->IsConnected() && !peer.Manager->IsListening()) continue;
            // The server's line goes on with " from" and an id, so only the beginning is compared.
            const auto isMark = [](const std::string& line) { return line.starts_with("settled"); };
            EXPECT_TRUE(Until([&] { return std::ranges::any_of(peer.Heard, isMark); }));
            std::erase_if(peer.Heard, isMark);
        }
    }

    // Outlives the peers, so it also catches what they log while they are destroyed.
    Testing::LogCapture log;
    // A list keeps its elements in place, which the references below and the pointers to each
    // peer's lines depend on.
    std::list<Peer> peers;
    Peer& server = peers.emplace_back();
    Peer& one = peers.emplace_back();
    Peer& two = peers.emplace_back();
};

}  // namespace Kivra::Engine
