/*
 * Holds what both roles share: the link to the peers and a map from ids to the room's
 * NetworkObjects. Open binds the scene's objects; Receive then polls the link and hands each event
 * to the role's OnConnected, OnLost or OnMessage, which come back here to spawn players, change
 * owners, move nodes or run calls. Callbacks may destroy objects or close the session midway, so
 * the link and the references are tested again along the way.
 */
#include "engine/multiuser/session/session.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/multiuser/network_transform.h"
#include "engine/multiuser/wire/codec.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

/// So that a flood cannot hold the frame. The rest waits for the next one.
constexpr int kMaxEventsPerFrame = 512;

// From the server only Caller::Server passes. From client 3, AnyClient passes, Owner passes if the
// object's owner is 3, and Server does not.
bool MayCall(Caller allowed, ClientId peer, ClientId owner) {
    if (peer == kServerId) return allowed == Caller::Server;
    return allowed == Caller::AnyClient || (allowed == Caller::Owner && peer == owner);
}

}  // namespace

void Session::Open(Scene& scene, const Ref<Node>& playerBlueprint) {
    // SpawnPlayer uses this component without a test, so a blueprint that lacks it is turned away
    // here.
    if (playerBlueprint && !playerBlueprint->GetComponent<NetworkObject>()) {
        throw std::invalid_argument("The player blueprint needs a NetworkObject on its root.");
    }
    _playerBlueprint = playerBlueprint;
    for (const Ref<NetworkObject>& object : scene.FindComponents<NetworkObject>(Search::IncludeInactive)) {
        // A player is still there when the manager is restarted from its destruction.
        if (object->IsPlayer()) continue;
        // An object that was never numbered still has 0 and fails the first test; a number used
        // twice fails the second.
        if (object->SceneId < 1 || _objects.contains(object->SceneId)) {
            throw std::invalid_argument(fmt::format("'{}' needs a SceneId of its own.", object->GetNode().Name()));
        }
        Bind(*object, object->SceneId, kServerId);
    }
}

void Session::Bind(NetworkObject& object, Wire::ObjectId id, ClientId owner) {
    // Needs the session to be held by a shared_ptr already. Being weak, it does not keep the
    // session alive.
    object._session = weak_from_this();
    object._id = id;
    object._owner = owner;
    _objects[id] = object;
}

void Session::Close() {
    if (!IsOpen()) return;
    // Dropped first: a Close from one of the callbacks below then returns at once, and Send does
    // nothing.
    _link.reset();
    // Walks a copy, because DestroyPlayer takes entries out of the map.
    for (const auto& [id, object] : std::map(_objects)) {
        if (!object) continue;
        if (object->IsPlayer()) {
            DestroyPlayer(object->OwnerId());
        } else if (object->_session.lock().get() == this) {
            // The test above passes over an object that a callback has meanwhile bound to a new
            // session. Unbound before ApplyOwner, the object is owned by no running peer when
            // OnOwnerChanged asks.
            object->_session.reset();
            ApplyOwner(id, kServerId);
            // OnOwnerChanged may have destroyed the object.
            if (!object) continue;
            // Needed even when the owner did not change, or LateUpdate would go on holding the
            // node at its last target.
            if (const auto transform = object->GetNode().GetComponent<NetworkTransform>()) transform->Forget();
        }
    }
    _objects.clear();
}

void Session::Receive() {
    // Handling one event may close the session, and with it goes the link that Poll needs.
    for (int i = 0; i < kMaxEventsPerFrame && IsOpen(); ++i) {
        const auto event = _link->Poll();
        if (!event) return;
        RunGuarded([&] { Handle(*event); });
    }
}

void Session::Handle(const Wire::Link::Event& event) {
    using Kind = Wire::Link::Event::Kind;
    if (event.What == Kind::Connected) return OnConnected(event.Peer);
    if (event.What == Kind::Lost) return OnLost(event.Peer);
    if (const auto message = Wire::DecodeMessage(event.Packet)) return OnMessage(event.Peer, *message);
    Refuse(event.Peer, fmt::format("a malformed packet of {} bytes", event.Packet.size()));
}

void Session::Send(ClientId peer, const Wire::Bytes& packet) {
    if (IsOpen()) _link->Send(peer, packet);
}

void Session::Flush() {
    if (IsOpen()) _link->Flush();
}

// Only warns: the peer stays connected, and the caller must itself leave the message unapplied.
void Session::Refuse(ClientId peer, std::string_view what) {
    const std::string sender = peer == kServerId ? "the server" : fmt::format("client {}", peer);
    Log::Warning(fmt::format("Dropped from {}: {}.", sender, what));
}

Ref<NetworkObject> Session::Resolve(ClientId peer, Wire::ObjectId id) const {
    const auto known = _objects.find(id);
    // An entry can outlast its object, so an empty reference counts as unknown too.
    if (known != _objects.end() && known->second) return known->second;
    Refuse(peer, fmt::format("a message for the unknown object {}", id));
    return nullptr;
}

std::vector<Wire::ObjectId> Session::ObjectsOwnedBy(ClientId owner) const {
    std::vector<Wire::ObjectId> owned;
    for (const auto& [id, object] : _objects) {
        // Players are left out, since they are destroyed with their client instead of going back
        // to the server. The caller gets a list of ids, not a view of the map.
        if (object && !object->IsPlayer() && object->OwnerId() == owner) owned.push_back(id);
    }
    return owned;
}

std::vector<Wire::Message> Session::DescribeObjects() const {
    std::vector<Wire::Message> messages;
    for (const auto& [id, object] : _objects) {
        if (!object) continue;
        // Only what differs from a fresh start is told. Scene object 4 owned by client 2 gives
        // OwnerChanged{4, 2}; one that is the server's gives nothing, as Open has bound it so, and
        // a player's owner is known from its join.
        if (!object->IsPlayer() && object->OwnerId() != kServerId) {
            messages.emplace_back(Wire::OwnerChanged{id, object->OwnerId()});
        }
        const auto transform = object->GetNode().GetComponent<NetworkTransform>();
        if (transform && transform->SharedPose()) messages.emplace_back(Wire::Moved{id, *transform->SharedPose()});
    }
    return messages;
}

void Session::SpawnPlayer(ClientId client) {
    if (!_playerBlueprint) return;
    const auto bind = [&](Node& player) {
        // The player bit keeps players apart from scene objects: client 3's player is kPlayerBit |
        // 3, while the scene object 3 stays 3.
        Bind(*player.GetComponent<NetworkObject>(), Wire::kPlayerBit | client, client);
    };
    // Binding is done through Configure, so that the player knows its role and owner by Awake.
    _playerBlueprint->GetScene().Instantiate(*_playerBlueprint, {.Configure = bind});
}

void Session::DestroyPlayer(ClientId client) {
    // Taken out of the map before it is destroyed, so a second call for the same client finds
    // nothing to do.
    const auto entry = _objects.extract(Wire::kPlayerBit | client);
    if (entry && entry.mapped()) entry.mapped()->GetNode().DestroyImmediate();
}

void Session::ApplyOwner(Wire::ObjectId id, ClientId owner) {
    const auto known = _objects.find(id);
    if (known == _objects.end() || !known->second) return;
    NetworkObject& object = *known->second;
    // Stored before the callbacks run, so that OwnerId and IsOwnedHere already tell of the new
    // owner.
    const ClientId previous = std::exchange(object._owner, owner);
    if (previous == owner) return;
    // The pose is settled first, so that the others may move the node.
    auto components = object.GetNode().GetComponents<NetworkComponent>();
    std::ranges::stable_partition(components, [](const auto& c) { return bool(c.template As<NetworkTransform>()); });
    for (const Ref<NetworkComponent>& component : components) {
        // An earlier callback may have destroyed this component, which leaves the reference empty.
        if (component) RunGuarded([&] { component->OnOwnerChanged(previous); });
    }
}

void Session::ApplyPose(NetworkObject& object, const Pose& local) {
    if (const auto transform = object.GetNode().GetComponent<NetworkTransform>()) transform->Follow(local);
}

void Session::Deliver(ClientId peer, const Wire::Call& call) const {
    const auto object = Resolve(peer, call.Object);
    if (!object) return;
    for (const Ref<NetworkComponent>& component : object->GetNode().GetComponents<NetworkComponent>()) {
        // The first component that declares the name takes the call, and the search ends there
        // even if the call is refused.
        const RemoteCalls::Entry* entry = component->Calls().Find(call.Name);
        if (!entry) continue;
        if (!MayCall(entry->Allowed, peer, object->OwnerId())) {
            return Refuse(peer, fmt::format("the call {}, which it may not make", call.Name));
        }
        // A destroyed component's memory lasts until the frame ends.
        NetworkComponent& target = *component;
        target._sender = peer;
        // Sets the sender back on leaving the scope, also when the handler throws, so that
        // SenderId names a client only within its call.
        const Subscription forgetSender([&target] { target._sender = kServerId; });
        // Number and types are checked before the handler runs: one that takes a single bool
        // refuses a string, and two bools as well.
        if (!entry->Run(target, call.Arguments)) {
            Refuse(peer, fmt::format("the call {} with wrong arguments", call.Name));
        }
        return;
    }
    Refuse(peer, fmt::format("the unknown call {}", call.Name));
}

}  // namespace Kivra::Engine
