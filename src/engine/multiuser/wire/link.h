#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "engine/multiuser/wire/messages.h"

// ENet's own struct tags, declared here so that its header stays inside link.cpp.
struct _ENetHost;  // NOLINT(bugprone-reserved-identifier): the library's name, not ours
struct _ENetPeer;  // NOLINT(bugprone-reserved-identifier): the library's name, not ours

namespace Kivra::Engine::Wire {

inline constexpr std::size_t kMaxClients = 64;

/// Reliable, ordered packets between a server and its clients, over ENet. Nothing in it blocks or runs by itself. A
/// client's only peer is kServerId.
///
/// A peer that has not answered for `timeoutSeconds` of real time is lost. Destroying the link tells the peers.
class Link {
public:
    struct Event {
        enum class Kind { Connected, Received, Lost };

        Kind What;
        ClientId Peer;
        Bytes Packet;
    };

    /// A server. Throws std::system_error when the port is taken, and std::invalid_argument when it is no port.
    Link(int listenPort, float timeoutSeconds);
    /// A client, which begins to connect. Throws std::invalid_argument unless given an IPv4 address and a port.
    Link(const std::string& address, int port, float timeoutSeconds);
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link();

    /// The next thing that has happened, if any.
    std::optional<Event> Poll();

    /// Queues a packet. Nothing happens for a peer that is not connected.
    void Send(ClientId peer, std::span<const std::uint8_t> packet);
    void Flush();

private:
    ClientId Adopt(_ENetPeer& peer, ClientId id);
    std::optional<ClientId> IdOf(const _ENetPeer& peer) const;
    std::optional<Event> DropSilentPeer();

    _ENetHost* _host = nullptr;
    std::uint32_t _timeoutMs;
    ClientId _lastId = kServerId;
    std::map<ClientId, _ENetPeer*> _peers;
};

}  // namespace Kivra::Engine::Wire
