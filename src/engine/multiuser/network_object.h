#pragma once

#include <memory>

#include "engine/multiuser/wire/messages.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

class Session;

/// Makes its node one and the same object on every peer, for the NetworkComponents on that node.
class NetworkObject final : public Component {
public:
    static void Describe(Members& members);

    /// Whoever builds the scene numbers its objects from 1, alike on every peer; names and places may then change
    /// freely. The manager refuses to start when a number is missing or used twice. A player blueprint needs none.
    int SceneId = 0;

    /// Both false while the manager is stopped or still connecting.
    bool IsServer() const;
    bool IsClient() const;
    /// This peer's id; kServerId unless it is a client.
    ClientId LocalClientId() const;

    /// A player belongs to its client for good. Anything else starts as the server's, and returns to it when its
    /// owner leaves.
    ClientId OwnerId() const { return _owner; }
    bool IsOwnedHere() const { return (IsServer() || IsClient()) && _owner == LocalClientId(); }
    bool IsPlayer() const { return (_id & Wire::kPlayerBit) != 0; }
    bool IsLocalPlayer() const { return IsPlayer() && IsOwnedHere(); }

    /// Hands the object to a connected client, or with kServerId takes it back. Throws std::logic_error for anyone
    /// else, for a player, and on any peer but the server.
    void SetOwner(ClientId owner);

private:
    friend class NetworkComponent;
    friend class Session;

    std::weak_ptr<Session> _session;
    Wire::ObjectId _id = 0;
    ClientId _owner = kServerId;
};

}  // namespace Kivra::Engine
