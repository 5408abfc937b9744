/*
 * Builds the menu beside the left hand from nested nodes: a holder that turns to the camera, a
 * canvas set off from it, and rows inside a panel. The switches and the progress bar are only
 * assembled here and returned, for the caller to connect to their managers. The debug button is
 * complete in itself and looks up its panel when it is clicked. The camera must be in the scene
 * before the menu is added.
 */
#include "app/room/hand_menu.h"

#include <string>
#include <utility>

#include "demo/common/components/constraints.h"
#include "demo/common/extensions/node_extensions.h"
#include "engine/scene/scene.h"
#include "engine/ui/builders.h"

namespace Kivra::App {

using namespace Engine;
using Tavro::UI::ActivationButtonPanel;
using Tavro::UI::ProgressBar;

namespace {

// Inside margins of 12 units, 208 of the height remain. Three switches, the progress row and the
// button take 3 * 36 + 40 + 36 = 184, which leaves 24 for the gaps. A new row needs a taller menu.
constexpr Vec2 kSize{260, 232};
/// With the hand at rest, a unit is about a pixel of the window.
constexpr float kMetresPerUnit = 0.00072f;
/// From the wrist to the menu's middle, along the wearer's right, up and forward.
constexpr Vec3 kOffset{-0.185f, 0.038f, 0.05f};
constexpr float kMargin = 12;
constexpr float kRowHeight = 36;

// Both faces take the same place at the row's right end. Each corner radius is half the height,
// which rounds the ends, and the knob keeps (22 - 16) / 2 = 3 units from the track's edge.
Node& AddSwitchFace(Node& row, bool isOn) {
    const UiPlace track = UiPlace::At({1, 0.5f}, {-10, 0}, {42, 22});
    Node& face = Ui::AddImage(row, isOn ? "On" : "Off", track, isOn ? Theme::kAccent : Theme::kControl, 11).GetNode();
    const UiPlace knob = UiPlace::At({isOn ? 1 : 0, 0.5f}, {isOn ? -3 : 3, 0}, {16, 16});
    Ui::AddImage(face, "Knob", knob, isOn ? Theme::kText : Theme::kMutedText, 8);
    return face;
}

ActivationButtonPanel& AddSwitch(Node& rows, std::string name, std::string caption) {
    Node& row = Ui::AddImage(rows, std::move(name), UiPlace::Row(kRowHeight), Theme::kCard).GetNode();
    Ui::AddLabel(row, "Caption", std::move(caption), UiPlace::Inset(kMargin, 0, 0, 0));
    row.AddComponent<Touch::CapturePointerClick>();
    auto& panel = row.AddComponent<ActivationButtonPanel>();
    panel.ActiveTarget = AddSwitchFace(row, true);
    panel.InactiveTarget = AddSwitchFace(row, false);
    return panel;
}

ProgressBar& AddProgress(Node& rows) {
    Node& row = Ui::AddRect(rows, "CalibrationProgress", UiPlace::Row(40));
    auto& label = Ui::AddLabel(row, "ProgressText", "", UiPlace::Row(24, 0, kMargin));
    label.Tint = Theme::kMutedText;
    label.Style.FontSize = 13;
    Node& track = Ui::AddImage(row, "Track", UiPlace::Row(8, 26, kMargin), Theme::kControl, 4).GetNode();
    // The pivot is on the left edge, so that a change of width moves only the right end.
    Node& fill = Ui::AddImage(track, "ProgressBarRect", {.Pivot = {0, 0.5f}}, Theme::kAccent, 4).GetNode();

    auto& bar = row.AddComponent<ProgressBar>();
    bar.ProgressBarRect = fill.GetComponent<UiRect>();
    bar.ProgressText = label;
    return bar;
}

void AddDebugButton(Node& rows) {
    Button& button = Ui::AddButton(rows, "DebugButton", "Debug panel", UiPlace::Row(kRowHeight));
    button.Clicked.Add([&scene = rows.GetScene()] {
        // The panel is looked up at each click, so it may be made after the menu, and a click
        // without one does nothing. A closed panel is inactive, and without IncludeInactive it
        // could not be found to be opened again.
        if (const Ref<Node> panel = scene.Find("/DebugPanel", Search::IncludeInactive)) Common::ToggleActive(*panel);
    });
}

}  // namespace

HandMenu AddHandMenu(Node& leftHand) {
    Node& holder = leftHand.CreateChild("HandMenu");
    auto& facing = holder.AddComponent<Constraints::ConstrainTransform>();
    facing.Source = holder.GetScene().FindComponent<Camera>()->GetNode();
    facing.Target = Constraints::TransformConstraints::Rotation;

    Node& canvas = Ui::AddWorldCanvas(holder, "HandUICanvas", kSize, kMetresPerUnit).GetNode();
    // The offset is on the canvas, below the node that turns, so it follows the camera's
    // directions and not the hand's. On the holder itself it would swing round with the wrist.
    canvas.SetLocalPosition(kOffset);
    Node& rows = Ui::AddRows(Ui::AddPanel(canvas, "Panel").GetNode(), "Rows", UiPlace::Inset(kMargin)).GetNode();
    // Initializers in braces run from first to last, so this order is also the order of the rows
    // on the panel.
    HandMenu menu{
        .Hands = AddSwitch(rows, "HandsToggle", "Hands"),
        .Guardians = AddSwitch(rows, "GuardiansToggle", "Guardians"),
        .Calibration = AddSwitch(rows, "CalibrationToggle", "Calibration"),
        .Progress = AddProgress(rows),
    };
    AddDebugButton(rows);
    return menu;
}

}  // namespace Kivra::App
