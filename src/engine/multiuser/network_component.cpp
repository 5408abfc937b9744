/*
 * Carries calls and poses from a component to the other peers, through the session that its
 * NetworkObject is bound to. A call is looked up among those that DeclareCalls added, checked for
 * its direction and for this peer's role, and then published.
 */
#include "engine/multiuser/network_component.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/multiuser/network_transform.h"
#include "engine/multiuser/session/session.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {

NetworkObject& NetworkComponent::GetNetworkObject() const {
    if (const auto object = GetNode().GetComponent<NetworkObject>()) return *object;
    throw NullReferenceError(fmt::format("{} needs a NetworkObject on '{}'.", ClassName(), GetNode().Name()));
}

bool NetworkComponent::VerifySender(ClientId claimed) const {
    if (claimed == _sender) return true;
    Log::Warning(fmt::format("Dropped a call from client {}: it claims to come from client {}.", _sender, claimed));
    return false;
}

const RemoteCalls& NetworkComponent::Calls() {
    if (!_calls) DeclareCalls(_calls.emplace());
    return *_calls;
}

void NetworkComponent::SendCall(const RemoteCalls::Entry* call, std::vector<Wire::Argument> arguments,
                                std::optional<ClientId> except) {
    // `except` also tells the direction: empty means to the server, and a value, even kServerId,
    // means to the clients.
    const bool isForClients = except.has_value();
    // A null call is a handler that was not added. A Caller::Server handler given to CallServer
    // compares true with false and throws.
    if (!call || (call->Allowed == Caller::Server) != isForClients) {
        throw std::logic_error(fmt::format("{} has not declared this call for that direction.", ClassName()));
    }
    const NetworkObject& object = GetNetworkObject();
    if (isForClients ? !object.IsServer() : !object.IsClient()) {
        Log::Warning(fmt::format("{} was not sent: this is not {}.", call->Name,
                                 isForClients ? "a running server" : "a connected client"));
        return;
    }
    // The call may be about where the object is now, as when it is let go of.
    if (const auto transform = GetNode().GetComponent<NetworkTransform>()) transform->SendIfMoved();
    // Without a session IsServer and IsClient are both false, so past the check above there is one
    // to lock.
    object._session.lock()->Publish(Wire::Call{object._id, call->Name, std::move(arguments)},
                                    except.value_or(kServerId));
}

void NetworkComponent::SendPose(const Pose& local) {
    const NetworkObject& object = GetNetworkObject();
    // A client's session ignores kServerId here and sends to the server; a server's leaves out no
    // client.
    if (const auto session = object._session.lock()) session->Publish(Wire::Moved{object._id, local}, kServerId);
}

}  // namespace Kivra::Engine
