/*
 * Plays the client's part of a session: it sends to the server alone, and applies what the server
 * tells to its own copy of the room, with an Apply for each kind of message. The welcome has to
 * come first, since it brings the id that makes this peer a client. Losing the server closes the
 * session.
 */
#include "engine/multiuser/session/client_session.h"

#include "engine/core/log.h"
#include "engine/multiuser/wire/codec.h"

namespace Kivra::Engine {

ClientSession::ClientSession(const NetworkTransport& transport)
    : Session(std::make_unique<Wire::Link>(transport.ConnectAddress, transport.ConnectPort, transport.Timeout)) {}

void ClientSession::Publish(const Wire::Message& message, ClientId) { Send(kServerId, Wire::Encode(message)); }

void ClientSession::OnMessage(ClientId peer, const Wire::Message& message) {
    // Before the welcome anything else is refused, and after it a second welcome is.
    if (std::holds_alternative<Wire::Welcome>(message) == IsClient()) return Refuse(peer, "a message out of turn");
    std::visit([this](const auto& content) { Apply(content); }, message);
}

void ClientSession::OnLost(ClientId) {
    Log::Warning(IsClient() ? "The connection to the room's server has ended." : "The room's server did not answer.");
    Close();
}

void ClientSession::Apply(const Wire::Welcome& welcome) { _localId = welcome.Client; }

void ClientSession::Apply(const Wire::PlayerJoined& joined) {
    // The set includes this client itself. A failed insert is a repeated join, which would
    // otherwise spawn a second player.
    if (_players.size() >= Wire::kMaxClients || !_players.insert(joined.Client).second) {
        return Refuse(kServerId, "a player too many");
    }
    SpawnPlayer(joined.Client);
}

void ClientSession::Apply(const Wire::PlayerLeft& left) {
    if (_players.erase(left.Client) == 0) return Refuse(kServerId, "the leaving of an unknown player");
    DestroyPlayer(left.Client);
}

void ClientSession::Apply(const Wire::OwnerChanged& changed) {
    const auto object = Resolve(kServerId, changed.Object);
    if (!object) return;
    if (object->IsPlayer()) return Refuse(kServerId, "a new owner for a player");
    ApplyOwner(changed.Object, changed.Owner);
}

void ClientSession::Apply(const Wire::Moved& moved) {
    const auto object = Resolve(kServerId, moved.Object);
    // The owner's own pose leads, so one that arrives for an object owned here is ignored without
    // a warning.
    if (object && !object->IsOwnedHere()) ApplyPose(*object, moved.Place);
}

}  // namespace Kivra::Engine
