#pragma once

#include <set>

#include "engine/multiuser/network_transport.h"
#include "engine/multiuser/session/session.h"

namespace Kivra::Engine {

/// Mirrors the room as the server tells it. It closes by itself when the server is lost.
class ClientSession final : public Session {
public:
    explicit ClientSession(const NetworkTransport& transport);

    bool IsServer() const override { return false; }
    ClientId LocalId() const override { return _localId; }
    void Publish(const Wire::Message& message, ClientId except) override;

private:
    void OnConnected(ClientId) override {}
    void OnMessage(ClientId peer, const Wire::Message& message) override;
    void OnLost(ClientId peer) override;

    void Apply(const Wire::Welcome& welcome);
    void Apply(const Wire::PlayerJoined& joined);
    void Apply(const Wire::PlayerLeft& left);
    void Apply(const Wire::OwnerChanged& changed);
    void Apply(const Wire::Moved& moved);
    void Apply(const Wire::Call& call) { Deliver(kServerId, call); }

    /// kServerId until the welcome.
    ClientId _localId = kServerId;
    std::set<ClientId> _players;
};

}  // namespace Kivra::Engine
