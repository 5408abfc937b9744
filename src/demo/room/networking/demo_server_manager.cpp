/*
 * Starts and stops the listening server together with its broadcast, and keeps account of the
 * players connected to it. Start looks up the networking components before it calls StartServer,
 * which relies on them. DemoPlayer calls Register and Remove as it comes and goes, and these keep
 * the map from owner id to player and raise the matching events. ChangeField borrows one of those
 * players to reach all headsets.
 */
#include "demo/room/networking/demo_server_manager.h"

#include "demo/common/core/locate_field_objects.h"
#include "demo/common/core/lookups.h"
#include "demo/room/networking/serialize_binary_data.h"
#include "engine/reflection/members.h"
#include "host/entry/service_manager.h"

namespace Kivra::Tavro::Managers {

using namespace Common;
using namespace Engine;
using Networking::DemoPlayer;

void DemoServerManager::Describe(Members& members) { members.Property("IsListening", &DemoServerManager::IsListening); }

void DemoServerManager::OnAwake() {
    if (const auto host = Stage::SDK::ServiceManager::Instance()) host->IsDedicatedGameServer = true;
}

void DemoServerManager::Start() {
    LocateFieldObjects::LocateFields(*this);
    _networkingManager = GetSceneComponent<NetworkManager>(*this);
    _transportLayer = GetSceneComponent<NetworkTransport>(*this);
    _discovery = GetSceneComponent<BroadcastDiscovery>(*this);
    StartServer();
}

void DemoServerManager::OnDestroy() {
    // A server that never started or is already stopped raises no further OnServerStopped.
    if (IsListening()) StopServer();
}

void DemoServerManager::StartServer() {
    LogMessage(*this, "StartingServer");
    try {
        _discovery->StartBroadcasting();
        _networkingManager->StartServer();
    } catch (...) {
        // A headset follows the first broadcast and never searches again, so this one would strand it.
        if (_discovery && !IsListening()) _discovery->Stop();
        // Listeners hear the reason first, then the same exception goes on to the caller.
        OnServerFailed.Invoke(MessageOf(std::current_exception()));
        throw;
    }
    // Reached only when both the broadcast and the server have started.
    OnServerStarted.Invoke();
    Networking::EnableNetworkTransforms(GetScene());
}

void DemoServerManager::StopServer() {
    LogMessage(*this, "StoppingServer");
    // Announcing ends before listening does. The tests allow a call before Start has found the
    // components.
    if (_discovery) _discovery->Stop();
    if (_networkingManager) _networkingManager->Stop();
    OnServerStopped.Invoke();
}

void DemoServerManager::ToggleServer() {
    if (IsListening()) {
        StopServer();
    } else {
        StartServer();
    }
}

void DemoServerManager::ChangeField(const Member& field, const Value& value) {
    // With nobody connected the value is not even serialised, so one that cannot travel does not
    // throw here.
    if (_connectedClients.empty()) return;
    // Any player will do as carrier, since its call goes to all clients. The map is sorted, so
    // with ids 3 and 7 it is the player of 3.
    const Ref<DemoPlayer> carrier = _connectedClients.begin()->second;
    carrier->BroadcastSkeletonFieldChange(field.Name(),
                                          Tavro::Utilities::SerializeBinaryData::ObjectToByteArray(value));
}

void DemoServerManager::Register(DemoPlayer& player) {
    const auto manager = InstanceIn(player.GetScene());
    if (!manager) return;
    LogMessage(*manager, "RegisteringClient: Id={0}", player.OwnerId());
    // emplace leaves an existing entry alone, and the event is raised only for a new one.
    if (manager->_connectedClients.emplace(player.OwnerId(), player).second) manager->OnClientConnected.Invoke(player);
}

void DemoServerManager::Remove(DemoPlayer& player) {
    const auto manager = InstanceIn(player.GetScene());
    if (!manager) return;
    LogMessage(*manager, "RemovingClient: Id={0}", player.OwnerId());
    // A player that was never registered, for instance because it went before its role was known,
    // raises no event.
    if (manager->_connectedClients.erase(player.OwnerId()) > 0) manager->OnClientDisconnected.Invoke(player);
}

}  // namespace Kivra::Tavro::Managers
