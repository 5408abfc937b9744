#pragma once

#include <vector>

#include "demo/common/core/singleton_component.h"
#include "demo/common/core/stage_event.h"
#include "demo/room/networking/demo_player.h"
#include "demo/room/networking/server_discovery.h"
#include "engine/multiuser/network_manager.h"
#include "engine/multiuser/network_transport.h"

namespace Kivra::Tavro::Data {

enum class ClientManagementState { Initializing, LookingForServer, Connecting, Connected, Disconnecting, Disconnected };

}  // namespace Kivra::Tavro::Data

namespace Kivra::Tavro::Managers {

/// Brings a headset into the shared room: it listens for a server from its first frame on, and joins the first that it
/// hears. A connection that is lost takes the players with it, but neither changes the state nor starts a new search;
/// only ToggleClient does that.
class DemoClientManager final : public Common::SingletonComponent<DemoClientManager> {
public:
    static void Describe(Engine::Members& members);

    /// For the scene, before the first frame.
    void SetNetworking(Engine::NetworkManager& manager, Engine::NetworkTransport& transport,
                       Networking::ServerDiscovery& discovery);

    Data::ClientManagementState State() const { return _state; }
    /// This headset's own player, while it is in the room.
    const Engine::Ref<Networking::DemoPlayer>& LocalUser() const { return _localUser; }
    /// In order of arrival.
    const std::vector<Engine::Ref<Networking::DemoPlayer>>& RemoteUsers() const { return _remoteUsers; }
    bool IsLookingForServer() const { return _discovery && _discovery->IsStarted(); }
    bool IsConnected() const { return _networkingManager && _networkingManager->IsConnected(); }

    void SearchForServer();
    void ConnectClient(const Data::DiscoveryPacket& packet);
    void StopClient();
    void ToggleClient();
    /// Chooses the anti-aliasing for the headsets whose limits are known.
    void SetQualitySettings();
    /// Only warns when `next` is the present state.
    void ChangeState(Data::ClientManagementState next);

    /// Nothing happens when the player's scene has no manager.
    static void RegisterUser(Networking::DemoPlayer& player);
    static void RemoveUser(Networking::DemoPlayer& player);

    Common::StageEventClass OnLookingForServer;
    Common::StageEventClass OnLocalPlayerConnected;
    Common::StageEventClass OnLocalPlayerDisconnected;
    Common::StageEventClass OnRemotePlayerConnected;
    Common::StageEventClass OnRemotePlayerDisconnected;
    Common::StageEventClassT<Data::ClientManagementState> OnStateChanged;

private:
    void Start() override;
    void OnDestroy() override;

    Engine::Routine StopDiscoveryNextFrame();
    void SetLocalPlayer(Networking::DemoPlayer& player);
    void AddRemotePlayer(Networking::DemoPlayer& player);
    void RemoveLocalUser();
    void RemoveRemotePlayer(Networking::DemoPlayer& player);

    Engine::Ref<Engine::NetworkManager> _networkingManager;
    Engine::Ref<Engine::NetworkTransport> _transportLayer;
    Engine::Ref<Networking::ServerDiscovery> _discovery;
    Data::ClientManagementState _state = Data::ClientManagementState::Initializing;
    Engine::Ref<Networking::DemoPlayer> _localUser;
    std::vector<Engine::Ref<Networking::DemoPlayer>> _remoteUsers;
};

/// A place to keep the two ends of the networking for whoever wants them.
class DemoNetworkingManager final : public Common::SingletonComponent<DemoNetworkingManager> {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::NetworkManager> Networking;
    Engine::Ref<Engine::BroadcastDiscovery> Discovery;
};

}  // namespace Kivra::Tavro::Managers
