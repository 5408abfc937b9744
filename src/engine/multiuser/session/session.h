#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/multiuser/network_object.h"
#include "engine/multiuser/wire/link.h"

namespace Kivra::Engine {

/// One run of a NetworkManager, from its start to its stop: what the server and a client have in common.
///
/// Delivering a message runs the application's code, which may destroy any object and close the session. So objects
/// are looked up afresh after each delivery, and a closed session does nothing.
class Session : public std::enable_shared_from_this<Session> {
public:
    virtual ~Session() = default;

    /// Takes in the scene's objects. Throws std::invalid_argument when they or the blueprint are not fit for it.
    void Open(Scene& scene, const Ref<Node>& playerBlueprint);
    void Close();
    bool IsOpen() const { return _link != nullptr; }

    void Receive();
    void Flush();

    virtual bool IsServer() const = 0;
    virtual ClientId LocalId() const = 0;
    bool IsClient() const { return LocalId() != kServerId; }

    /// From the server to every client but one; from a client to the server.
    virtual void Publish(const Wire::Message& message, ClientId except) = 0;

protected:
    explicit Session(std::unique_ptr<Wire::Link> link) : _link(std::move(link)) {}

    virtual void OnConnected(ClientId peer) = 0;
    virtual void OnMessage(ClientId peer, const Wire::Message& message) = 0;
    virtual void OnLost(ClientId peer) = 0;

    void Send(ClientId peer, const Wire::Bytes& packet);
    static void Refuse(ClientId peer, std::string_view what);

    /// None, with a warning, when `peer` has named an object that does not exist.
    Ref<NetworkObject> Resolve(ClientId peer, Wire::ObjectId id) const;
    std::vector<Wire::ObjectId> ObjectsOwnedBy(ClientId owner) const;
    /// What brings a newcomer's scene objects and players' poses up to date.
    std::vector<Wire::Message> DescribeObjects() const;

    void SpawnPlayer(ClientId client);
    void DestroyPlayer(ClientId client);
    /// Nothing happens for an object that is gone.
    void ApplyOwner(Wire::ObjectId id, ClientId owner);
    static void ApplyPose(NetworkObject& object, const Pose& local);
    void Deliver(ClientId peer, const Wire::Call& call) const;

private:
    void Handle(const Wire::Link::Event& event);
    void Bind(NetworkObject& object, Wire::ObjectId id, ClientId owner);

    std::unique_ptr<Wire::Link> _link;
    Ref<Node> _playerBlueprint;
    std::map<Wire::ObjectId, Ref<NetworkObject>> _objects;
};

}  // namespace Kivra::Engine
