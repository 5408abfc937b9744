#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "demo/common/core/singleton_component.h"
#include "demo/fields/field_templates.h"
#include "demo/panels/client_field.h"

namespace Kivra::Engine {
class NetworkTransport;
}
namespace Kivra::Tavro::Managers {
class DemoServerManager;
}

namespace Kivra::Tavro::Networking {

class DemoPlayer;

/// The operator panel of the dedicated server: start and stop, the transport's address and ports, a row for each
/// headset, and a row for each setting of the skeleton consumer that is a bool, a number or a vector. A change of a
/// setting goes to the headsets that are connected at that moment, and never to the server's own consumer.
///
/// Its handles are bound by name from its descendants. It sets itself up when it wakes, before the server starts.
class DemoServerUIManager final : public Common::SingletonComponent<DemoServerUIManager>, public UI::FieldTemplates {
public:
    static void Describe(Engine::Members& members);

    /// Unlocks the three inputs, or locks them.
    void EnableServerInformationInput(bool value);
    ClientField& GenerateClientField(std::uint64_t clientId);
    void HandleClientConnected(const Engine::Ref<DemoPlayer>& player);
    void HandleClientDisconnected(const Engine::Ref<DemoPlayer>& player);

    /// Each holds one text input.
    Engine::Ref<Engine::Node> ConnectionAddressPanel;
    Engine::Ref<Engine::Node> ConnectionPortPanel;
    Engine::Ref<Engine::Node> ServerListenPortPanel;
    Engine::Ref<Engine::Button> ServerButton;
    /// Whether the server runs, or why it could not start, or why a port was refused.
    Engine::Ref<Engine::PlainText> StatusText;
    /// Empty while there is no headset.
    Engine::Ref<Engine::PlainText> ClientCountText;
    Engine::Ref<ClientField> ClientFieldTemplate;

    // The scene's to keep here; the panel does nothing with them.
    Engine::Ref<Engine::Node> ServerGUI;
    Engine::Ref<Engine::Node> ServerPanel;
    Engine::Ref<Engine::Node> SelectedClientInfoPanel;
    Engine::Color UnselectedClientColor;
    Engine::Color SelectedClientColor;

private:
    void OnAwake() override;

    void DisableTemplates();
    void InitializeServerButton();
    void InitializeServerInformation();
    void InitializePortInput(Engine::Node& panel, int Engine::NetworkTransport::*port);
    void InitializeClientRows();
    void InitializeSkeletonConsumerView();

    void ShowRunning(bool isRunning);
    void ShowStatus();
    void ShowProblem(const std::string& problem);
    void ShowClientCount();

    Engine::Ref<Managers::DemoServerManager> _server;
    Engine::Ref<Engine::NetworkTransport> _transport;
    std::map<std::uint64_t, Engine::Ref<ClientField>> _clientFields;
};

}  // namespace Kivra::Tavro::Networking
