#include "demo/room/networking/demo_client_manager.h"

#include <string>

#include "engine/device/device_information.h"
#include "engine/reflection/members.h"
#include "engine/render/render_system.h"

namespace Kivra::Tavro::Managers {

using namespace Common;
using namespace Engine;
using Networking::DemoPlayer;
using Tavro::Data::ClientManagementState;

void DemoClientManager::Describe(Members& members) {
    members.Property("State", &DemoClientManager::State);
    members.Property("LocalUser", &DemoClientManager::LocalUser);
    members.Property("IsLookingForServer", &DemoClientManager::IsLookingForServer);
    members.Property("IsConnected", &DemoClientManager::IsConnected);
}

void DemoClientManager::SetNetworking(NetworkManager& manager, NetworkTransport& transport,
                                      Networking::ServerDiscovery& discovery) {
    _networkingManager = manager;
    _transportLayer = transport;
    _discovery = discovery;
}

void DemoClientManager::Start() {
    LogStarting(*this);
    SetQualitySettings();
    SearchForServer();
}

void DemoClientManager::OnDestroy() {
    if (IsLookingForServer() || IsConnected()) StopClient();
}

void DemoClientManager::SetQualitySettings() {
    const std::string model = ThisDevice()->Description().Model;
    if (model.ends_with("Quest 2")) GetScene().Use<RenderSystem>().Multisampling = 4;
    if (model.ends_with("Quest")) GetScene().Use<RenderSystem>().Multisampling = 2;
}

void DemoClientManager::SearchForServer() {
    LogMessage(*this, "StartingClient");
    ChangeState(ClientManagementState::LookingForServer);
    // What is left of an earlier search must neither end this one nor connect a second time.
    StopAllRoutines();
    _discovery->StartListening();
    _discovery->OnReceivedBroadcastPacket.RemoveListener(this, &DemoClientManager::ConnectClient)
        .AddListener(this, &DemoClientManager::ConnectClient);
    OnLookingForServer.Invoke();
}

void DemoClientManager::ConnectClient(const Tavro::Data::DiscoveryPacket& packet) {
    LogMessage(*this, "ConnectingClient");
    ChangeState(ClientManagementState::Connecting);
    _discovery->OnReceivedBroadcastPacket.RemoveListener(this, &DemoClientManager::ConnectClient);
    _transportLayer->ConnectAddress = packet.Address;
    StartRoutine(StopDiscoveryNextFrame());
    _networkingManager->StartClient();
}

Routine DemoClientManager::StopDiscoveryNextFrame() {
    co_await NextFrame{};
    LogMessage(*this, "StoppingBroadcast");
    if (_discovery) _discovery->Stop();
}

void DemoClientManager::StopClient() {
    LogMessage(*this, "StoppingClient");
    ChangeState(ClientManagementState::Disconnected);
    if (_networkingManager) _networkingManager->Stop();
    if (_discovery) _discovery->Stop();
}

void DemoClientManager::ToggleClient() {
    LogMessage(*this, "TogglingClient");
    if (IsConnected()) {
        StopClient();
    } else {
        SearchForServer();
    }
}

void DemoClientManager::ChangeState(ClientManagementState next) {
    if (next == _state) {
        LogWarning(*this, "changing state failed: {0} --> {1}", next, next);
        return;
    }
    _state = next;
    OnStateChanged.Invoke(next);
}

void DemoClientManager::RegisterUser(DemoPlayer& player) {
    const auto manager = InstanceIn(player.GetScene());
    if (!manager) return;
    if (player.IsLocalPlayer()) {
        manager->SetLocalPlayer(player);
    } else {
        manager->AddRemotePlayer(player);
    }
}

void DemoClientManager::RemoveUser(DemoPlayer& player) {
    const auto manager = InstanceIn(player.GetScene());
    if (!manager) return;
    if (player.IsLocalPlayer()) {
        manager->RemoveLocalUser();
    } else {
        manager->RemoveRemotePlayer(player);
    }
}

void DemoClientManager::SetLocalPlayer(DemoPlayer& player) {
    LogMessage(*this, "SettingLocalPlayer: Id={0}", player.OwnerId());
    _localUser = player;
    ChangeState(ClientManagementState::Connected);
    OnLocalPlayerConnected.Invoke();
    Networking::EnableNetworkTransforms(GetScene());
}

void DemoClientManager::AddRemotePlayer(DemoPlayer& player) {
    LogMessage(*this, "AddingRemotePlayer: Id={0}", player.OwnerId());
    _remoteUsers.emplace_back(player);
    OnRemotePlayerConnected.Invoke();
}

void DemoClientManager::RemoveLocalUser() {
    _localUser = nullptr;
    OnLocalPlayerDisconnected.Invoke();
}

void DemoClientManager::RemoveRemotePlayer(DemoPlayer& player) {
    LogMessage(*this, "RemovingRemotePlayer: Id={0}", player.OwnerId());
    std::erase(_remoteUsers, Ref<DemoPlayer>(player));
    OnRemotePlayerDisconnected.Invoke();
}

void DemoNetworkingManager::Describe(Members& members) {
    members.Field("Networking", &DemoNetworkingManager::Networking);
    members.Field("Discovery", &DemoNetworkingManager::Discovery);
}

}  // namespace Kivra::Tavro::Managers
