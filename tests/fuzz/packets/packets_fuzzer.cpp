// The input is a run of packets, each after a byte with its length. A server hears them from one of its two clients,
// and a client hears them from its server. The whole input is also tried as one packet and as a broadcast.

#include <algorithm>
#include <memory>
#include <span>

#include "engine/core/log.h"
#include "engine/multiuser/network_transform.h"
#include "engine/multiuser/session/client_session.h"
#include "engine/multiuser/session/server_session.h"
#include "engine/multiuser/wire/codec.h"
#include "engine/scene/scene.h"
#include "fuzz/require.h"

namespace Kivra::Engine {
namespace {

using Input = std::span<const std::uint8_t>;
using Testing::Require;

/// Its calls do what an application's may: hand over, answer, and destroy their own object.
struct Toy : NetworkComponent {
    void DeclareCalls(RemoteCalls& calls) override {
        calls.Add("Grab", &Toy::Grab, Caller::AnyClient);
        calls.Add("Drop", &Toy::Drop, Caller::Owner);
        calls.Add("Burn", &Toy::Burn, Caller::Owner);
        calls.Add("Show", &Toy::Show, Caller::Server);
    }

    void Grab(ClientId client) {
        if (VerifySender(client) && !GetNetworkObject().IsPlayer()) GetNetworkObject().SetOwner(client);
    }
    void Drop(const std::string& note) {
        Require(SenderId() == OwnerId(), "only the owner makes an owner's call");
        CallClients(&Toy::Show, false, {note.begin(), note.end()});
    }
    void Burn() { GetNode().DestroyImmediate(); }
    void Show(bool isBurnt, const Wire::Bytes&) {
        Require(IsClient(), "only a client runs the server's calls");
        if (isBurnt) Burn();
    }
};

/// Reaches a session's handlers without a socket in between, so that a run is quick and repeatable.
struct Door : Session {
    static void Connect(Session& session, ClientId peer) { (session.*&Door::OnConnected)(peer); }
    static void Lose(Session& session, ClientId peer) { (session.*&Door::OnLost)(peer); }
    static void Tell(Session& session, ClientId peer, const Wire::Message& message) {
        (session.*&Door::OnMessage)(peer, message);
    }
};

Node& Furnish(Node& node, int sceneId) {
    node.AddComponent<NetworkObject>().SceneId = sceneId;
    node.AddComponent<NetworkTransform>();
    node.AddComponent<Toy>();
    return node;
}

std::optional<Wire::Message> Decode(Input packet) {
    const auto message = Wire::DecodeMessage(packet);
    if (message) Require(std::ranges::equal(Wire::Encode(*message), packet), "a message has one encoding");
    return message;
}

std::vector<Wire::Message> MessagesOf(Input input) {
    std::vector<Wire::Message> messages;
    while (!input.empty()) {
        const Input packet = input.subspan(1, std::min<std::size_t>(input[0], input.size() - 1));
        if (auto message = Decode(packet)) messages.push_back(std::move(*message));
        input = input.subspan(1 + packet.size());
    }
    return messages;
}

template <class Role>
void Play(std::span<const Wire::Message> messages) {
    Scene scene;
    Furnish(scene.CreateNode("Pivot").CreateChild("Toy"), 1);
    const std::shared_ptr<Session> session =
        std::make_shared<Role>(scene.CreateNode("Net").AddComponent<NetworkTransport>());
    session->Open(scene, Furnish(scene.CreateBlueprint("Player"), 0));

    const ClientId peer = session->IsServer() ? 1 : kServerId;
    Door::Connect(*session, peer);
    Door::Connect(*session, 2);
    for (const Wire::Message& message : messages) {
        Door::Tell(*session, peer, message);
        scene.Step();
    }
    Door::Lose(*session, peer);
    session->Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto listening = Log::Listen(
        [](const LogLine& line) { Require(line.Type == LogType::Warning, std::string(line.Text).c_str()); });

    const Input input(data, size);
    Decode(input);
    if (const auto beacon = Wire::DecodeBeacon(input)) {
        Require(std::ranges::equal(Wire::Encode(*beacon), input), "a broadcast has one encoding");
    }
    if (const auto messages = MessagesOf(input); !messages.empty()) {
        Play<ServerSession>(messages);
        Play<ClientSession>(messages);
    }
    return 0;
}

}  // namespace Kivra::Engine
