/*
 * Answers for an object's role and ids from the session it is bound to, and passes a change of
 * owner to the server's session.
 */
#include "engine/multiuser/network_object.h"

#include <stdexcept>

#include "engine/multiuser/session/server_session.h"
#include "engine/reflection/members.h"

namespace Kivra::Engine {

void NetworkObject::Describe(Members& members) {
    members.Field("SceneId", &NetworkObject::SceneId, Access::LocalWrite);
}

bool NetworkObject::IsServer() const {
    const auto session = _session.lock();
    return session && session->IsServer();
}

// LocalClientId falls back to kServerId without a session and before the welcome, so one
// comparison covers both.
bool NetworkObject::IsClient() const { return LocalClientId() != kServerId; }

ClientId NetworkObject::LocalClientId() const {
    const auto session = _session.lock();
    return session ? session->LocalId() : kServerId;
}

void NetworkObject::SetOwner(ClientId owner) {
    // Null without a session as well as for a client's.
    const auto server = std::dynamic_pointer_cast<ServerSession>(_session.lock());
    if (!server) throw std::logic_error("Only the server changes owners.");
    if (IsPlayer()) throw std::logic_error("A player cannot change its owner.");
    server->HandOver(_id, owner);
}

}  // namespace Kivra::Engine
