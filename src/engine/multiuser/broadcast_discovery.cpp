/*
 * Sends a beacon over the local network at a set interval, or listens for beacons and reports
 * those whose key and version match. Both roles share one socket and one subscription, so starting
 * either ends whatever ran before. Beacons go out on the network system's Sending event and are
 * taken in on its Receiving event.
 */
#include "engine/multiuser/broadcast_discovery.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/multiuser/network_system.h"
#include "engine/multiuser/wire/codec.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

/// So that a flood cannot hold the frame.
constexpr int kMaxDatagramsPerFrame = 32;

}  // namespace

void BroadcastDiscovery::Describe(Members& members) {
    members.Field("Port", &BroadcastDiscovery::Port);
    members.Field("Key", &BroadcastDiscovery::Key);
    members.Field("Version", &BroadcastDiscovery::Version);
    members.Field("Text", &BroadcastDiscovery::Text);
    members.Field("Interval", &BroadcastDiscovery::Interval);
}

void BroadcastDiscovery::StartBroadcasting() {
    Stop();
    // Encoded once and captured, as the interval is: a later change to the fields waits for the
    // next start.
    const Wire::Bytes beacon = Wire::Encode(Wire::Beacon{Key, Version, Text});
    _socket = std::make_unique<Wire::BroadcastSocket>(Port);
    _nextBroadcast = 0;
    _serving = GetScene().Use<NetworkSystem>().Sending.Subscribe([this, beacon, interval = Interval] {
        if (Time().Now < _nextBroadcast) return;
        _nextBroadcast = Time().Now + interval;
        _socket->Send(beacon);
    });
}

void BroadcastDiscovery::StartListening() {
    Stop();
    // Held in a local until Listen returns, so that if it throws, _socket stays null and IsStarted
    // is false.
    auto socket = std::make_unique<Wire::BroadcastSocket>(Port);
    socket->Listen();
    _socket = std::move(socket);
    _serving = GetScene().Use<NetworkSystem>().Receiving.Subscribe(
        [this, key = Key, version = Version] { Receive(key, version); });
}

void BroadcastDiscovery::Stop() {
    _serving.Cancel();
    _socket.reset();
}

void BroadcastDiscovery::Receive(int key, int version) {
    // The socket is tested each round, because the callback may call Stop, which resets it.
    for (int i = 0; i < kMaxDatagramsPerFrame && _socket; ++i) {
        const auto datagram = _socket->Receive();
        if (!datagram) return;
        const auto beacon = Wire::DecodeBeacon(datagram->Packet);
        if (!beacon) {
            Log::Warning(fmt::format("Dropped a malformed broadcast from {}.", datagram->Address));
        } else if (beacon->Key == key && beacon->Version == version) {
            RunGuarded([&] { OnReceivedBroadcast(datagram->Address, beacon->Text); });
        }
    }
}

}  // namespace Kivra::Engine
