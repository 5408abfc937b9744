/*
 * Plays the server's part of a session: it keeps the set of connected clients, runs their calls,
 * passes an owner's poses on to the others, and announces who joins, leaves or owns what.
 */
#include "engine/multiuser/session/server_session.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/multiuser/wire/codec.h"

namespace Kivra::Engine {

ServerSession::ServerSession(const NetworkTransport& transport)
    : Session(std::make_unique<Wire::Link>(transport.ListenPort, transport.Timeout)) {}

void ServerSession::Publish(const Wire::Message& message, ClientId except) {
    const Wire::Bytes packet = Wire::Encode(message);
    for (const ClientId client : _clients) {
        if (client != except) Send(client, packet);
    }
}

void ServerSession::HandOver(Wire::ObjectId id, ClientId owner) {
    if (owner != kServerId && !_clients.contains(owner)) {
        throw std::invalid_argument(fmt::format("Client {} is not connected, so it cannot own anything.", owner));
    }
    // Told before it is applied, because OnOwnerChanged may send a pose at once, and a former
    // owner ignores poses until it has heard of the change.
    Publish(Wire::OwnerChanged{id, owner}, kServerId);
    ApplyOwner(id, owner);
}

void ServerSession::OnConnected(ClientId peer) {
    Send(peer, Wire::Encode(Wire::Welcome{peer}));
    for (const ClientId other : _clients) Send(peer, Wire::Encode(Wire::PlayerJoined{other}));
    // After the joins, since a player's pose finds its object on the newcomer only once that
    // player is spawned there.
    for (const Wire::Message& message : DescribeObjects()) Send(peer, Wire::Encode(message));

    // The clients hear of the player before it wakes here, because it may call them at once.
    _clients.insert(peer);
    Publish(Wire::PlayerJoined{peer}, kServerId);
    SpawnPlayer(peer);
}

void ServerSession::OnMessage(ClientId peer, const Wire::Message& message) {
    if (const auto* call = std::get_if<Wire::Call>(&message)) return Deliver(peer, *call);
    const auto* moved = std::get_if<Wire::Moved>(&message);
    if (!moved) return Refuse(peer, "a message that only a server may send");

    // No warning for another's object: a former owner goes on sending until it has heard of the change.
    const auto object = Resolve(peer, moved->Object);
    if (!object || object->OwnerId() != peer) return;
    ApplyPose(*object, moved->Place);
    Publish(message, peer);
}

void ServerSession::OnLost(ClientId peer) {
    // Removed first, so that what follows is sent only to those who remain.
    _clients.erase(peer);
    for (const Wire::ObjectId id : ObjectsOwnedBy(peer)) HandOver(id, kServerId);
    DestroyPlayer(peer);
    // Sent after the destruction, so that a call made from the player's OnDestroy still finds its
    // object on the clients.
    Publish(Wire::PlayerLeft{peer}, kServerId);
}

}  // namespace Kivra::Engine
