/*
 * Builds the operator's window from two side panels on one screen canvas. The left one stacks the
 * server controls above the list of headsets, and the right one holds the settings editor. A
 * single manager component on the root node is created before the panels, because the settings
 * list writes its field templates into it. The helpers here build nodes and set their looks; apart
 * from the templates and the references set on the client row, they wire no behaviour.
 */
#include "app/panels/operator_panel.h"

#include "app/panels/panel_parts.h"
#include "demo/panels/demo_server_ui_manager.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using namespace Tavro::Networking;

/// A panel as tall as the window, at its left edge for a `side` of 0 and at its right for 1. Answers its inside.
Node& AddSidePanel(Node& screen, std::string name, float side, float width) {
    constexpr float kInset = 12;
    // The runtime's own status lines are along the bottom of the window.
    constexpr float kBottom = 40;
    // The anchors span the window's height, so the height in Size is a difference: -12 - 40 makes
    // the panel 52 shorter than the window. With the pivot at the top and a y of -12, that leaves
    // 12 free above and 40 below. The factor 1 - 2 * side turns the inset inwards: x is 12 for
    // side 0 and -12 for side 1.
    const UiPlace place{.AnchorMin{side, 0},
                        .AnchorMax{side, 1},
                        .Pivot{side, 1},
                        .Position{kInset * (1 - 2 * side), -kInset},
                        .Size{width, -kInset - kBottom}};
    return AddSolidPanel(screen, std::move(name), place);
}

void AddInputRow(Node& rows, std::string name, std::string label) {
    constexpr float kWidth = 156;
    // The same width goes to the row and to the control's place, so the label ends before the
    // input begins.
    Ui::AddTextInput(AddLabelledRow(rows, std::move(name), std::move(label), kWidth), "Input", "",
                     ControlPlace(kWidth));
}

void AddServerControls(Node& rows) {
    AddTitle(rows, "Server", Ui::kRow);
    // Room for two lines, so that a problem does not move the button from under the mouse.
    TextStyle& status = Ui::AddPlainLabel(rows, "StatusText", "", UiPlace::Row(40)).Style;
    status.FontSize = 14;
    status.Wraps = true;
    Ui::AddButton(rows, "ServerButton", "Start", UiPlace::Row(38));
    AddCaption(rows, "Connection", UiPlace::Row(34)).Style.Vertical = VerticalAlignment::Bottom;
    AddInputRow(rows, "ConnectionAddressPanel", "Connect address");
    AddInputRow(rows, "ConnectionPortPanel", "Connect port");
    AddInputRow(rows, "ServerListenPortPanel", "Listen port");
}

void AddClientList(Node& area) {
    AddCaption(area, "Headsets");
    PlainText& count = Ui::AddPlainLabel(area, "ClientCountText", "", UiPlace::Row(22));
    // This replaces the whole style, so whatever is not named here falls back to its default.
    count.Style = {.FontSize = 13, .Horizontal = HorizontalAlignment::Right};
    count.Tint = Theme::kMutedText;

    // The top inset of 26 clears the caption and the count, which share the row of 22 above, and
    // leaves a gap of 4.
    Node& well = Ui::AddImage(area, "Well", UiPlace::Inset(0, 26, 0, 0), Theme::kWell).GetNode();
    Node& rows = Ui::AddScrollView(well, "Clients", UiPlace::Inset(8)).Content->GetNode();
    Node& row = Ui::AddImage(rows, "ClientFieldTemplate", Ui::kRow, Theme::kCard).GetNode();
    Ui::AddImage(row, "Light", UiPlace::At({0, 0.5f}, {12, 0}, {10, 10}), {0.25f, 0.8f, 0.45f});
    Ui::AddLabel(row, "Label", "Headset", UiPlace::Inset(32, 0, 0, 0));
    auto& field = row.AddComponent<ClientField>();
    field.IdText = Ui::AddPlainLabel(row, "IdText", "", UiPlace::Inset(100, 0, 0, 0));
    field.TouchArea = row.AddComponent<Touch::CapturePointerDown>();
}

}  // namespace

void AddOperatorPanel(Scene& scene) {
    Node& root = scene.CreateNode("OperatorPanel");
    Node& screen = Ui::AddScreenCanvas(root, "ServerGUI").GetNode();
    auto& manager = root.AddComponent<DemoServerUIManager>();

    Node& server = AddSidePanel(screen, "ServerPanel", 0, 340);
    AddServerControls(Ui::AddRows(server, "Controls").GetNode());
    // The rows above must fit into these 292 units: 40, 38 and 34 are fixed, which leaves 180 for
    // the four rows of kRow height and the gaps. Another control row needs a larger inset here, or
    // it runs into the list.
    AddClientList(Ui::AddRect(server, "Headsets", UiPlace::Inset(0, 292, 0, 0)));

    Node& settings = AddSidePanel(screen, "SettingsPanel", 1, 512);
    Ui::AddHeading(settings, "Heading", "Headset settings");
    RichText& note =
        Ui::AddLabel(settings, "Note", "A change goes to every headset that is connected now.", UiPlace::Row(20, 32));
    note.Style.FontSize = 13;
    note.Tint = Theme::kMutedText;
    // The note begins at 32 and is 20 high, so a list that starts at 62 leaves 10 beneath it.
    AddSettingsList(settings, UiPlace::Inset(0, 62, 0, 0), manager);
}

}  // namespace Kivra::App
