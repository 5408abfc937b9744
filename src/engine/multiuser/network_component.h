#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "engine/multiuser/network_object.h"
#include "engine/multiuser/remote_calls.h"

namespace Kivra::Engine {

/// A component that talks to its twins on the other peers. It needs a NetworkObject on its node.
///
///     void Lamp::DeclareCalls(RemoteCalls& calls) {
///         calls.Add("RequestLight", &Lamp::RequestLight, Caller::AnyClient);
///         calls.Add("SetLight", &Lamp::SetLight, Caller::Server);
///     }
///     void Lamp::Press() { CallServer(&Lamp::RequestLight, !_isOn); }
///     void Lamp::RequestLight(bool isOn) { CallClients(&Lamp::SetLight, isOn); }
///
/// Calls are reliable and keep their order, also with changes of owner and pose. They reach a component whether or
/// not it is enabled. One that is made on the wrong side, or while there is no connection, is dropped with a warning;
/// one of more than 16 KiB throws std::length_error.
class NetworkComponent : public Component {
public:
    /// Throws NullReferenceError when the node has none.
    NetworkObject& GetNetworkObject() const;

    bool IsServer() const { return GetNetworkObject().IsServer(); }
    bool IsClient() const { return GetNetworkObject().IsClient(); }
    bool IsLocalPlayer() const { return GetNetworkObject().IsLocalPlayer(); }
    ClientId LocalClientId() const { return GetNetworkObject().LocalClientId(); }
    ClientId OwnerId() const { return GetNetworkObject().OwnerId(); }

    template <class Owner, class... Params>
    void CallServer(void (Owner::*handler)(Params...), std::type_identity_t<Params>... arguments) {
        SendCall(Calls().FindByHandler(handler), {Wire::Argument(arguments)...}, std::nullopt);
    }

    /// Does not run on the server itself.
    template <class Owner, class... Params>
    void CallClients(void (Owner::*handler)(Params...), std::type_identity_t<Params>... arguments) {
        CallClientsExcept(kServerId, handler, arguments...);
    }

    template <class Owner, class... Params>
    void CallClientsExcept(ClientId except, void (Owner::*handler)(Params...),
                           std::type_identity_t<Params>... arguments) {
        SendCall(Calls().FindByHandler(handler), {Wire::Argument(arguments)...}, except);
    }

protected:
    /// Once, before the first call is sent or received.
    virtual void DeclareCalls(RemoteCalls& /*calls*/) {}

    /// On every peer, when the object has changed hands: also when its owner has left, and when the manager stops.
    virtual void OnOwnerChanged(ClientId /*previous*/) {}

    /// Within a handler, the connection that the call came over, which a caller cannot forge. Else kServerId.
    ClientId SenderId() const { return _sender; }
    /// For a call in which the caller names itself: false, with a warning, when it has named another.
    bool VerifySender(ClientId claimed) const;

    /// Tells the other peers where the object is.
    void SendPose(const Pose& local);

private:
    friend class Session;

    const RemoteCalls& Calls();
    /// To the server, or with `except` to the clients.
    void SendCall(const RemoteCalls::Entry* call, std::vector<Wire::Argument> arguments,
                  std::optional<ClientId> except);

    std::optional<RemoteCalls> _calls;
    ClientId _sender = kServerId;
};

}  // namespace Kivra::Engine
