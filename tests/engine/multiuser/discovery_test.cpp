/*
 * Checks that clients find a server by its broadcasts and connect to it. The server's scene sends
 * three beacons, of which one fits the listeners' key and version, and two clients on the same
 * machine listen at once. A Seeker has to sit on the manager's node, where it finds the transport
 * and the manager that it sets up.
 */
#include <gmock/gmock.h>

#include "engine/multiuser/broadcast_discovery.h"
#include "engine/multiuser/room.h"

namespace Kivra::Engine {
namespace {

/// Connects to the first server that it hears.
struct Seeker : BroadcastDiscovery {
    void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) override {
        Heard.push_back(data);
        // Stops before connecting, so that a repeated broadcast does not start the client twice.
        // The address has to be set before StartClient.
        Stop();
        GetNode().GetComponent<NetworkTransport>()->ConnectAddress = fromAddress;
        GetNode().GetComponent<NetworkManager>()->StartClient();
    }

    Lines Heard;
};

TEST_F(RoomTest, EveryListenerOnAMachineFindsTheServerOfItsKeyAndVersion) {
    const auto broadcast = [&](std::string text, int key, int version) {
        auto& beacon = server.World.CreateNode("Beacon").AddComponent<BroadcastDiscovery>();
        beacon.Text = std::move(text);
        beacon.Key = key;
        beacon.Version = version;
        beacon.StartBroadcasting();
    };
    broadcast("other key", 2, 1);
    broadcast("other version", 1, 2);
    broadcast("ours", 1, 1);
    server.Manager->StartServer();
    server.World.Step();  // The first broadcasts go unheard.

    auto& first = one.Manager->GetNode().AddComponent<Seeker>();
    auto& second = two.Manager->GetNode().AddComponent<Seeker>();
    first.StartListening();
    second.StartListening();
    // Reaches both listeners and is no beacon, so each of them logs one complaint, which makes the
    // two counted at the end.
    Wire::BroadcastSocket(first.Port).Send(Wire::Bytes(1000, 1));

    ASSERT_TRUE(Until([&] { return one.Manager->IsConnected() && two.Manager->IsConnected(); }));
    // One entry shows that the other two beacons were filtered out and that listening ended with
    // the first match.
    EXPECT_EQ(first.Heard, Lines{"ours"});
    EXPECT_EQ(second.Heard, Lines{"ours"});
    EXPECT_FALSE(first.IsStarted());
    EXPECT_EQ(log.Count("malformed broadcast"), 2);
}

}  // namespace
}  // namespace Kivra::Engine
