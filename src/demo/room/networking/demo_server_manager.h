#pragma once

#include <map>
#include <string>

#include "demo/common/core/singleton_component.h"
#include "demo/common/core/stage_event.h"
#include "demo/room/networking/demo_player.h"
#include "engine/multiuser/broadcast_discovery.h"
#include "engine/multiuser/network_manager.h"
#include "engine/multiuser/network_transport.h"

namespace Kivra::Tavro::Managers {

/// Makes its scene the dedicated server of the shared room, from its first frame on. It announces itself by broadcast
/// and has no player of its own. The scene needs a NetworkManager, a NetworkTransport and a BroadcastDiscovery.
class DemoServerManager final : public Common::SingletonComponent<DemoServerManager> {
public:
    static void Describe(Engine::Members& members);

    bool IsListening() const { return _networkingManager && _networkingManager->IsListening(); }

    /// Throws when a port cannot be had, and is then not announced either.
    void StartServer();
    void StopServer();
    void ToggleServer();

    /// Sets a field of SkeletonConsumer on every headset, but not here. Throws std::invalid_argument for a value that
    /// cannot travel.
    void ChangeField(const Engine::Member& field, const Engine::Value& value);

    /// Nothing happens when the player's scene has no manager. Of two players with one id, the first stays.
    static void Register(Networking::DemoPlayer& player);
    static void Remove(Networking::DemoPlayer& player);

    Common::StageEventClass OnServerStarted;
    Common::StageEventClass OnServerStopped;
    /// With the reason, before StartServer throws it.
    Common::StageEventClassT<std::string> OnServerFailed;
    Common::StageEventClassT<Engine::Ref<Networking::DemoPlayer>> OnClientConnected;
    Common::StageEventClassT<Engine::Ref<Networking::DemoPlayer>> OnClientDisconnected;

private:
    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;

    Engine::Ref<Engine::NetworkManager> _networkingManager;
    Engine::Ref<Engine::NetworkTransport> _transportLayer;
    Engine::Ref<Engine::BroadcastDiscovery> _discovery;
    std::map<Engine::ClientId, Engine::Ref<Networking::DemoPlayer>> _connectedClients;
};

}  // namespace Kivra::Tavro::Managers
