#pragma once

#include <set>

#include "engine/multiuser/network_transport.h"
#include "engine/multiuser/session/session.h"

namespace Kivra::Engine {

/// Decides who is in the room and who owns what. Of a client it takes only calls, and the poses of what it owns.
class ServerSession final : public Session {
public:
    explicit ServerSession(const NetworkTransport& transport);

    bool IsServer() const override { return true; }
    ClientId LocalId() const override { return kServerId; }
    void Publish(const Wire::Message& message, ClientId except) override;

    /// Throws std::invalid_argument unless `owner` is the server or a connected client.
    void HandOver(Wire::ObjectId id, ClientId owner);

private:
    void OnConnected(ClientId peer) override;
    void OnMessage(ClientId peer, const Wire::Message& message) override;
    void OnLost(ClientId peer) override;

    std::set<ClientId> _clients;
};

}  // namespace Kivra::Engine
