/*
 * Builds the debug panel's node tree in a scene, and separately the hand pointer. AddDebugPanel
 * nests canvas, panel and body, then fills a log, an information and a settings page in the body.
 * The Fill functions create the widgets and attach the components that use them, handing over
 * references where a component has fields for them. AddTabs comes after the filling, because it
 * takes the settings page from the manager's DataPanel, which FillSettings sets. From then on
 * clicks drive everything: a tab switches the pages, and Close deactivates the panel.
 */
#include "app/panels/debug_panel.h"

#include <vector>

#include "app/panels/panel_parts.h"
#include "characters/consumer/skeleton_consumer.h"
#include "demo/common/components/small_components.h"
#include "demo/console/debug_log_display.h"
#include "demo/panels/demo_debug_manager.h"
#include "demo/panels/hand_pointer.h"
#include "demo/panels/information_displays.h"
#include "engine/render/camera.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using namespace Tavro::Editing;
using Tavro::Managers::DemoDebugManager;

// In canvas units; with kMetresPerUnit the panel is about 0.92 m wide and 0.80 m high.
constexpr Vec2 kSize{720, 620};
/// Beyond the hands, and to the right, clear of the left one and its menu.
constexpr Vec3 kFromCamera{0.335f, 0, 0.8f};
/// At that distance, one unit to a pixel of a picture that is 720 high.
constexpr float kMetresPerUnit = 0.001283f;
constexpr float kButtonWidth = 124;
constexpr float kButtonPitch = kButtonWidth + 6;
// One row of controls and a gap of 12 before whatever lies beneath.
constexpr float kBarHeight = Theme::kRowHeight + 12;

/// Comes to whoever opens it, and then stays put, so that they can point at it.
class PlaceBeforeCamera final : public Component {
    // Without a main camera the node keeps the pose it has.
    void OnEnable() override {
        const Ref<Camera> camera = Camera::Main(GetScene());
        if (!camera) return;
        // Built from the forward direction alone, so the camera's roll has no part in it. The same
        // rotation turns kFromCamera into the scene's axes and becomes the panel's own.
        const Quat facing = LookRotation(camera->GetNode().Forward());
        GetNode().SetPose({camera->GetNode().Position() + facing * kFromCamera, facing});
    }
};

// Counts from 0 at the top left: indices 0, 1 and 2 start at 0, 130 and 260, so three buttons end
// at 384.
UiPlace FromLeft(std::size_t index) {
    return UiPlace::At({0, 1}, {static_cast<float>(index) * kButtonPitch, 0}, {kButtonWidth, Theme::kRowHeight});
}
UiPlace AtRight() { return UiPlace::At({1, 1}, {0, 0}, {kButtonWidth, Theme::kRowHeight}); }
// Used once per level: the body leaves room for the title, each page for the tabs, and the log's
// well for the console's buttons.
UiPlace BelowBar() { return UiPlace::Inset(0, kBarHeight, 0, 0); }

// Accepts any component as a handle to its node, which must also carry a UiImage.
void Paint(const Component& face, const Engine::Color& color) { face.GetNode().GetComponent<UiImage>()->Tint = color; }

// Answers the click component, not the node, so that a caller can store it, as FillLog does, or
// add a handler, as for Close. The caption doubles as the node's name.
Touch::CapturePointerClick& AddClicker(Node& parent, const std::string& caption, const UiPlace& place) {
    Node& face = Ui::AddImage(parent, caption, place, Theme::kControl).GetNode();
    Ui::AddLabel(face, "Caption", caption, {}).Style.Horizontal = HorizontalAlignment::Center;
    return face.AddComponent<Touch::CapturePointerClick>();
}

// Needs the manager to exist already, and leaves two things in it: the page itself, which
// AddDebugPanel reads back for the first tab, and a slider row as the template for float fields.
void FillSettings(Node& page, DemoDebugManager& manager) {
    manager.DataPanel = page;
    Node& row = AddLabelledRow(AddSettingsList(page, {}, manager), "FloatSliderFieldTemplate", "", 200);
    manager.FloatSliderFieldTemplate = row.AddComponent<Tavro::UI::FloatSliderField>();
    manager.FloatSliderFieldTemplate->Slider = Ui::AddSlider(row, "Slider", ControlPlace(200));
}

void FillLog(Node& page) {
    auto& console = page.AddComponent<DebugLogDisplay>();
    console.Info = AddClicker(page, "Info", FromLeft(0));
    console.Warning = AddClicker(page, "Warning", FromLeft(1));
    console.Error = AddClicker(page, "Error", FromLeft(2));
    console.ClearButton = AddClicker(page, "Clear", AtRight());
    // Dark enough for a white caption.
    console.OnColor = {0.13f, 0.5f, 0.3f};
    console.OffColor = {0.55f, 0.18f, 0.18f};

    Node& well = Ui::AddImage(page, "Well", BelowBar(), Theme::kWell).GetNode();
    console.ScrollRect = Ui::AddScrollView(well, "Lines", UiPlace::Inset(10));
    // Placed in the scroll view's content rather than in the view itself, so that the text moves
    // when it is scrolled.
    console.Output = Ui::AddParagraph(console.ScrollRect->Content->GetNode(), "Output", "");
    console.Output->Style.FontSize = 13;
    // The entries bring their own colours, which leaves this to the rules between them.
    console.Output->Tint = Theme::kControl;
}

/// Answers the card's text, which is called `textName`.
RichText& AddCard(Node& column, std::string caption, std::string textName) {
    Node& card = Ui::AddImage(column, caption, Ui::kRow, Theme::kCard).GetNode();
    auto& rows = card.AddComponent<VerticalLayout>();
    rows.Padding = 10;
    rows.Spacing = 4;
    // The caption is moved only here, after the card's node has taken its name from it.
    AddCaption(card, std::move(caption), UiPlace::Row(16));
    RichText& text = Ui::AddParagraph(card, std::move(textName), "");
    text.Style.FontSize = 14;
    return text;
}

void FillInformation(Node& page) {
    // The columns meet at 0.56 of the width, and each scrolls by itself.
    Node& left = Ui::AddScrollView(page, "Device", UiPlace::Column(0, 0.56f)).Content->GetNode();
    Node& right = Ui::AddScrollView(page, "Room", UiPlace::Column(0.56f, 1)).Content->GetNode();
    AddCard(left, "System", "SystemInformationText").GetNode().AddComponent<SystemInformationDisplay>();
    AddCard(left, "Runtime", "Text").GetNode().AddComponent<RuntimeInformationDisplay>();
    AddCard(left, "Frame rate", "Text").GetNode().AddComponent<UI::Textual::FramerateDisplay>();
    Node& character = AddCard(left, "Character", "SkeletonInformationText").GetNode();
    character.AddComponent<SkeletonInformationDisplay>();
    character.AddComponent<OutputSkeletonTargetName>();

    AddCard(right, "Client", "ClientInformationText").GetNode().AddComponent<ClientInformationDisplay>();
    RichText& anchor = AddCard(right, "First anchor", "Text");
    // The display sits on the text's own node like the others here, but is also given that text
    // explicitly.
    anchor.GetNode().AddComponent<AnchorPositionDisplay>().Output = anchor;
    AddCard(right, "Boundary", "SystemInformationText").GetNode().AddComponent<BoundaryInformationDisplay>();
}

/// One tab for each page, called after it. The first page is the one shown at first.
void AddTabs(Node& bar, const std::vector<Ref<Node>>& pages) {
    std::vector<Ref<Button>> tabs;
    for (const Ref<Node>& page : pages) {
        // The size is read before the new tab is added, so it is that tab's index: the first lands
        // at 0 and the second at 130.
        tabs.emplace_back(Ui::AddButton(bar, page->Name() + "Tab", page->Name(), FromLeft(tabs.size())));
        // The first tab keeps the look it was made with, and its page stays active.
        if (tabs.size() == 1) continue;
        Paint(*tabs.back(), Theme::kControl);
        // Being the last to wake there, it lets the console begin to listen first.
        page->AddComponent<Common::DisableOnAwake>();
    }
    // A second loop, because each handler copies `tabs`: a copy taken while the tabs were still
    // being made would lack the later ones.
    for (const Ref<Button>& chosen : tabs) {
        chosen->Clicked.Add([chosen, tabs, pages] {
            // Tab i belongs to page i. Choosing the second of three turns page 1 on and pages 0
            // and 2 off, so one page shows at a time.
            for (std::size_t i = 0; i < tabs.size(); ++i) {
                pages[i]->SetActive(tabs[i] == chosen);
                Paint(*tabs[i], tabs[i] == chosen ? Theme::kAccent : Theme::kControl);
            }
        });
    }
}

}  // namespace

// The scene must already contain a SkeletonConsumer, since the last step adds a component to its
// node without a check.
void AddDebugPanel(Scene& scene) {
    Node& root = scene.CreateNode("DebugPanel");
    root.AddComponent<PlaceBeforeCamera>();
    Node& canvas = Ui::AddWorldCanvas(root, "DebugCanvas", kSize, kMetresPerUnit).GetNode();
    Node& panel = AddSolidPanel(canvas, "Panel");
    AddTitle(panel, "Debug panel", Ui::kRow);

    Node& body = Ui::AddRect(panel, "Body", BelowBar());
    Node& log = Ui::AddRect(body, "Log", BelowBar());
    FillLog(log);
    Node& information = Ui::AddRect(body, "Information", BelowBar());
    FillInformation(information);

    // On a node of its own, outside `root`, so that closing the panel does not switch the manager
    // off with it.
    auto& manager = scene.CreateNode("DebugManager").AddComponent<DemoDebugManager>();
    manager.MainPanel = root;
    manager.DebugCanvas = canvas;
    FillSettings(Ui::AddRect(body, "Settings", BelowBar()), manager);

    // This order, not the order of creation, decides the tabs: settings come first and are shown
    // at the start.
    AddTabs(body, {manager.DataPanel, log, information});
    // Shares the bar with the tabs, at its other end. The toggle is added to `root` once, while
    // the handler is being set up, and each click only uses it.
    AddClicker(body, "Close", AtRight())
        .Clicked.OnRaised.Add(
            [toggle = Ref<Common::ActiveToggle>(root.AddComponent<Common::ActiveToggle>())] { toggle->Deactivate(); });
    scene.FindComponent<Stage::SDK::SkeletonConsumer>()->GetNode().AddComponent<UpdateSkeletonGizmoState>();
}

// The scene must already have a node called HandMenu. The pointer and the input module are made as
// blueprints and handed to the manager, while the manager itself lives on an ordinary node.
void AddHandPointer(Scene& scene) {
    Node& node = scene.CreateNode("HandPointer");
    auto& manager = node.AddComponent<Tavro::UI::PinchPointerManager>();
    manager.Pointer = AddLaserPointer(scene.CreateBlueprint("LaserPointer"));
    manager.InputModule = scene.CreateBlueprint("InputModule").AddComponent<RayInputModule>();
    manager.PointerBehaviour = BeamBehaviour::OnWhenHitTarget;
    node.AddComponent<Tavro::UI::PinchPointerModule>();
    scene.Find("HandMenu")->AddComponent<Tavro::UI::HandUI>();
}

}  // namespace Kivra::App
