#include "engine/multiuser/wire/link.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <cmath>
#include <memory>

#include "engine/multiuser/wire/address.h"
#include "engine/multiuser/wire/codec.h"

namespace Kivra::Engine::Wire {
namespace {

/// Above the codec's limit, so that a packet which is merely too large arrives, is reported and blocks nothing. These
/// two only bound the memory that a peer can claim.
constexpr std::size_t kMaxReassembledSize = 8 * kMaxPacketSize;
constexpr std::size_t kMaxWaitingBytes = 1 << 20;

/// At least two of ENet's keep-alive intervals.
std::uint32_t TimeoutMs(float seconds) {
    return static_cast<std::uint32_t>(std::fmin(std::fmax(seconds, 1.0f), 3600.0f) * 1000);
}

ENetHost* MakeHost(const ENetAddress* address, std::size_t peerCount) {
    [[maybe_unused]] static const int started = enet_initialize();
    ENetHost* host = enet_host_create(address, peerCount, 1, 0, 0);
    if (!host) return nullptr;
    host->maximumPacketSize = kMaxReassembledSize;
    host->maximumWaitingData = kMaxWaitingBytes;
    return host;
}

}  // namespace

Link::Link(int listenPort, float timeoutSeconds) : _timeoutMs(TimeoutMs(timeoutSeconds)) {
    const ENetAddress address = AnyAddress(listenPort);
    _host = MakeHost(&address, kMaxClients);
    if (!_host) ThrowSocketError("listen on", listenPort);
}

Link::Link(const std::string& address, int port, float timeoutSeconds) : _timeoutMs(TimeoutMs(timeoutSeconds)) {
    ENetAddress server = AnyAddress(port);
    // Names are not taken, because looking one up would hold the frame.
    if (enet_address_set_host_ip(&server, address.c_str()) != 0) {
        throw std::invalid_argument(fmt::format("'{}' is not an IPv4 address.", address));
    }
    _host = MakeHost(nullptr, 1);
    if (!_host) ThrowSocketError("connect to", port);
    Adopt(*enet_host_connect(_host, &server, 1, 0), kServerId);
}

Link::~Link() {
    Flush();
    for (const auto& [id, peer] : _peers) enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(_host);
}

ClientId Link::Adopt(ENetPeer& peer, ClientId id) {
    enet_peer_timeout(&peer, 0, _timeoutMs, _timeoutMs);
    peer.lastReceiveTime = enet_time_get();
    _peers.emplace(id, &peer);
    return id;
}

std::optional<ClientId> Link::IdOf(const ENetPeer& peer) const {
    for (const auto& [id, known] : _peers) {
        if (known == &peer) return id;
    }
    return std::nullopt;
}

std::optional<Link::Event> Link::Poll() {
    for (ENetEvent event; enet_host_service(_host, &event, 0) > 0;) {
        const std::unique_ptr<ENetPacket, void (*)(ENetPacket*)> packet(event.packet, enet_packet_destroy);
        const auto id = IdOf(*event.peer);
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            return Event{Event::Kind::Connected, id ? *id : Adopt(*event.peer, ++_lastId)};
        }
        if (!id) continue;
        if (packet) return Event{Event::Kind::Received, *id, Bytes(packet->data, packet->data + packet->dataLength)};
        _peers.erase(*id);
        return Event{Event::Kind::Lost, *id};
    }
    return DropSilentPeer();
}

// ENet looks at its own time-out only when it would resend, and its resends back off, so it can take twice as long.
std::optional<Link::Event> Link::DropSilentPeer() {
    const enet_uint32 now = enet_time_get();
    for (const auto& [id, peer] : _peers) {
        if (ENET_TIME_DIFFERENCE(now, peer->lastReceiveTime) < _timeoutMs) continue;
        enet_peer_disconnect_now(peer, 0);
        return Event{Event::Kind::Lost, _peers.extract(id).key()};
    }
    return std::nullopt;
}

void Link::Send(ClientId peer, std::span<const std::uint8_t> packet) {
    const auto known = _peers.find(peer);
    if (known == _peers.end()) return;
    ENetPacket* copy = enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
    if (copy && enet_peer_send(known->second, 0, copy) != 0) enet_packet_destroy(copy);
}

void Link::Flush() { enet_host_flush(_host); }

}  // namespace Kivra::Engine::Wire
