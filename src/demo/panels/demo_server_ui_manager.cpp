/*
 * Drives the operator panel from the server's events and passes the operator's input on to the
 * server and the transport. OnAwake binds the handles, finds the server, and then connects the
 * button, the inputs, the client rows and the setting rows. The button only asks for a toggle;
 * labels, locks and status follow when the server reports that it started or stopped.
 * _clientFields maps an owner's id to its row and is also the source of the client count.
 */
#include "demo/panels/demo_server_ui_manager.h"

#include "characters/consumer/skeleton_consumer.h"
#include "demo/common/core/lookups.h"
#include "demo/common/extensions/node_extensions.h"
#include "demo/panels/networking_extensions.h"
#include "demo/room/networking/demo_server_manager.h"
#include "engine/reflection/members.h"
#include "engine/ui/theme.h"

namespace Kivra::Tavro::Networking {

using namespace Common;
using namespace Engine;
using namespace Tavro::Extensions;

void DemoServerUIManager::Describe(Members& members) {
    members.Field("ConnectionAddressPanel", &DemoServerUIManager::ConnectionAddressPanel);
    members.Field("ConnectionPortPanel", &DemoServerUIManager::ConnectionPortPanel);
    members.Field("ServerListenPortPanel", &DemoServerUIManager::ServerListenPortPanel);
    members.Field("ServerButton", &DemoServerUIManager::ServerButton);
    members.Field("StatusText", &DemoServerUIManager::StatusText);
    members.Field("ClientCountText", &DemoServerUIManager::ClientCountText);
    members.Field("ClientFieldTemplate", &DemoServerUIManager::ClientFieldTemplate);
    members.Field("ServerGUI", &DemoServerUIManager::ServerGUI);
    members.Field("ServerPanel", &DemoServerUIManager::ServerPanel);
    members.Field("SelectedClientInfoPanel", &DemoServerUIManager::SelectedClientInfoPanel);
    members.Field("UnselectedClientColor", &DemoServerUIManager::UnselectedClientColor);
    members.Field("SelectedClientColor", &DemoServerUIManager::SelectedClientColor);
    DescribeTemplates(members);
}

void DemoServerUIManager::EnableServerInformationInput(bool value) {
    LogMessage(*this, "ServerInformationInput: Enabled={0}", value);
    for (const Ref<Node>& panel : {ConnectionAddressPanel, ConnectionPortPanel, ServerListenPortPanel}) {
        ToggleInputField(*panel, value);
    }
}

ClientField& DemoServerUIManager::GenerateClientField(std::uint64_t clientId) {
    LogMessage(*this, "GeneratingClientField: {0}", clientId);
    // The copy goes under the template's own parent, so it lands in the same list as the other
    // rows.
    Node& original = ClientFieldTemplate->GetNode();
    Node& row = GetScene().Instantiate(original, {.Parent = original.Parent()});
    row.SetName(Compose("ConnectedClient_{0}", clientId));
    // InitializeClientRows switches the template off, so the copy is switched on here, after its
    // id and transform are set.
    return SetActive(ResetLocalTransform(row.GetComponent<ClientField>()->SetId(clientId)), true);
}

void DemoServerUIManager::HandleClientConnected(const Ref<DemoPlayer>& player) {
    const std::uint64_t id = player->OwnerId();
    // The test comes first because the arguments of emplace are evaluated even when the key
    // exists, which would leave a second row in the scene. A repeated connect with the same id
    // keeps the first row.
    if (!_clientFields.contains(id)) _clientFields.emplace(id, GenerateClientField(id));
    ShowClientCount();
}

void DemoServerUIManager::HandleClientDisconnected(const Ref<DemoPlayer>& player) {
    // Extracting removes the entry and hands over its row in one step. An unknown id gives an
    // empty result, and nothing is destroyed; the count below is taken after the removal.
    const auto row = _clientFields.extract(player->OwnerId());
    if (row && row.mapped()) row.mapped()->GetNode().Destroy();
    ShowClientCount();
}

void DemoServerUIManager::OnAwake() {
    LocateFieldObjects::LocateFields(*this);
    // Needed before the Initialize steps, which add listeners to the server and capture it in the
    // rows' callbacks.
    _server = GetSceneComponent<Managers::DemoServerManager>(*this);
    DisableTemplates();
    InitializeServerButton();
    InitializeServerInformation();
    InitializeClientRows();
    InitializeSkeletonConsumerView();
    ShowClientCount();
}

void DemoServerUIManager::DisableTemplates() {
    LogMessage(*this, "Disabling: TemplateFields");
    // Templates are recognised by their name alone: a value field whose name contains "Template"
    // is switched off, so renaming one in the scene can leave it visible.
    for (const Ref<UI::IValueField>& field : GetNode().FindComponents<UI::IValueField>()) {
        if (field->name().find("Template") != std::string::npos) SetActive(*field.As<Component>(), false);
    }
}

void DemoServerUIManager::InitializeServerButton() {
    LogMessage(*this, "Initializing: ServerButton");
    // The panel changes on the server's own events and not on the click, so it also follows a
    // start or stop that did not come from this button.
    _server->OnServerStarted.AddListener(this, [this] { ShowRunning(true); });
    _server->OnServerStopped.AddListener(this, [this] { ShowRunning(false); });
    _server->OnServerFailed.AddListener(this, &DemoServerUIManager::ShowProblem);
    ServerButton->Clicked.Add(this, [this] { _server->ToggleServer(); });
}

void DemoServerUIManager::InitializeServerInformation() {
    LogMessage(*this, "Initializing: ServerInformation");
    // Set before the port inputs, which read their first values from it; ShowStatus uses it too
    // once the server listens.
    _transport = GetSceneComponent<NetworkTransport>(*this);
    // SetInputFieldText returns the panel it was given, so the listener is added to the same input
    // that has just been filled.
    AddListenerToInputEnd(SetInputFieldText(*ConnectionAddressPanel, _transport->ConnectAddress),
                          [transport = _transport](const std::string& text) { transport->ConnectAddress = text; });
    InitializePortInput(*ConnectionPortPanel, &NetworkTransport::ConnectPort);
    InitializePortInput(*ServerListenPortPanel, &NetworkTransport::ListenPort);
}

// The pointer to member lets one routine serve both ports: it is applied to the transport now for
// the first text, and again when an edit ends. The callback holds the panel by reference, so the
// panel must live as long as its input can report edits.
void DemoServerUIManager::InitializePortInput(Node& panel, int NetworkTransport::*port) {
    SetInputFieldText(panel, std::to_string(*_transport.*port));
    AddListenerToInputEnd(panel, [self = Ref<DemoServerUIManager>(this), &panel, port](const std::string& text) {
        int& value = *self->_transport.*port;
        const std::optional<std::int32_t> typed = ParseInt(text);
        // Both ends are accepted. With 7777 stored, "8080" replaces it, while "0", "65536" or text
        // that gives no number leaves 7777 in place and falls through to the error below.
        if (typed && *typed >= 1 && *typed <= 65535) {
            value = *typed;
            // Also clears the message of an earlier refusal, as ShowStatus writes both the text
            // and the tint.
            self->ShowStatus();
            return;
        }
        LogError(*self, "'{0}' is not a port from 1 to 65535", text);
        self->ShowProblem("A port is a number from 1 to 65535.");
        // Otherwise a running server would show a port that it does not use.
        SetInputFieldText(panel, std::to_string(value));
    });
}

void DemoServerUIManager::InitializeClientRows() {
    LogMessage(*this, "Initializing: ClientConnectionHandling");
    // ClientField is not an IValueField, so DisableTemplates passes it by and it is switched off
    // here.
    SetActive(*ClientFieldTemplate, false);
    _server->OnClientConnected.AddListener(this, &DemoServerUIManager::HandleClientConnected);
    _server->OnClientDisconnected.AddListener(this, &DemoServerUIManager::HandleClientDisconnected);
}

void DemoServerUIManager::InitializeSkeletonConsumerView() {
    LogMessage(*this, "Initializing: SkeletonConsumerView");
    const auto consumer = GetSceneComponent<Stage::SDK::SkeletonConsumer>(*this);
    for (const Member* field : consumer->Class().Fields()) {
        // Enumerations are left out here, whereas vectors are taken. The value is read once, so a
        // row starts with what the server's consumer holds when the panel wakes.
        if (field->Holds<bool>() || field->Holds<float>() || field->Holds<std::int32_t>() || field->Holds<Vec3>()) {
            // An edit goes to the server manager and does not touch the consumer that was read.
            // The member pointer is kept by the callback, so the field table has to outlive the
            // row.
            AddRow(field->Name(), field->Get(*consumer),
                   [server = _server, field](const Value& changed) { server->ChangeField(*field, changed); });
        }
    }
}

void DemoServerUIManager::ShowRunning(bool isRunning) {
    SetButtonLabel(*ServerButton, isRunning ? "Stop" : "Start");
    // The inputs are locked while the server runs, so the address and ports shown cannot be edited
    // away from those it was started with.
    EnableServerInformationInput(!isRunning);
    ShowStatus();
}

void DemoServerUIManager::ShowStatus() {
    // The port comes from the transport at the time of the call: with ListenPort at 7777 the text
    // is "Listening on port 7777."
    StatusText->Text = _server->IsListening() ? Compose("Listening on port {0}.", _transport->ListenPort) : "Stopped.";
    StatusText->Tint = Theme::kText;
}

void DemoServerUIManager::ShowProblem(const std::string& problem) {
    // Stays until the next ShowStatus, which comes with an accepted port or when the server starts
    // or stops.
    StatusText->Text = problem;
    StatusText->Tint = Theme::kErrorText;
}

void DemoServerUIManager::ShowClientCount() {
    // Counts the rows, so callers change the map first. Two rows give "2 connected".
    ClientCountText->Text = _clientFields.empty() ? "" : Compose("{0} connected", _clientFields.size());
}

}  // namespace Kivra::Tavro::Networking
