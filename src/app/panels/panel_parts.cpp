/*
 * Supplies the building blocks from which the panels are put together: a solid panel, captions, a
 * title, labelled rows and the list of setting templates. A template starts as a labelled row with
 * an empty label, gets its field component, and then has its controls placed at the right.
 * AddLabelledRow and ControlPlace share kGap, and their sums must agree so that label and control
 * do not overlap.
 */
#include "app/panels/panel_parts.h"

#include "demo/common/components/text_output.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using namespace Tavro::UI;

constexpr float kValueWidth = 124;
constexpr float kGap = 3;

// Makes the row and its field component, and points the field at the row's label. The lookup comes
// before the callers add their controls, while the label is the one text that has been put in the
// row.
template <class Field>
Field& AddField(Node& rows, std::string name, float controlWidth) {
    Node& row = AddLabelledRow(rows, std::move(name), "", controlWidth);
    Field& field = row.AddComponent<Field>();
    field.Label = row.FindComponent<RichText>();
    return field;
}

/// The whole row takes the click, which a hand's ray needs.
ToggleField& AddToggleTemplate(Node& rows) {
    // A width of 24 keeps 24 + 6 = 30 units free of the label. The box takes those from 27 to 5,
    // counted from the right edge.
    auto& field = AddField<ToggleField>(rows, "BooleanFieldTemplate", 24);
    Node& row = field.GetNode();
    Node& box = Ui::AddImage(row, "Box", UiPlace::At({1, 0.5f}, {-5, 0}, {22, 22}), Theme::kWell).GetNode();
    // Inset by 4 on each side, the tick measures 14 in a box of 22. It starts clear, which is also
    // its off colour, so the well shows through until it is switched on.
    field.TickBox = Ui::AddImage(box, "TickBox", UiPlace::Inset(4), kClear, 3);
    field.OnColor = Theme::kAccent;
    field.OffColor = kClear;
    field.Clicker = row.AddComponent<Touch::CapturePointerClick>();
    return field;
}

template <class Field>
Field& AddNumberTemplate(Node& rows, std::string name) {
    auto& field = AddField<Field>(rows, std::move(name), kValueWidth);
    field.Input = Ui::AddTextInput(field.GetNode(), "Input", "", ControlPlace(kValueWidth));
    return field;
}

Vector3Field& AddVectorTemplate(Node& rows) {
    constexpr float kWidth = 72;
    // Three inputs of 72 with a gap of 3 each need 225. The offsets 150, 75 and 0 count from the
    // right, so X comes out leftmost and Z rightmost.
    auto& field = AddField<Vector3Field>(rows, "Vector3FieldTemplate", 3 * (kWidth + kGap));
    field.InputX = Ui::AddTextInput(field.GetNode(), "InputX", "", ControlPlace(kWidth, 2 * (kWidth + kGap)));
    field.InputY = Ui::AddTextInput(field.GetNode(), "InputY", "", ControlPlace(kWidth, kWidth + kGap));
    field.InputZ = Ui::AddTextInput(field.GetNode(), "InputZ", "", ControlPlace(kWidth));
    return field;
}

EnumField& AddEnumTemplate(Node& rows) {
    auto& field = AddField<EnumField>(rows, "EnumFieldTemplate", kValueWidth);
    field.Button = Ui::AddButton(field.GetNode(), "Button", "", ControlPlace(kValueWidth));
    // Relies on the button's node carrying a UiImage itself, since the result of the lookup is
    // used unchecked.
    field.Button->GetNode().GetComponent<UiImage>()->Tint = Theme::kControl;
    return field;
}

}  // namespace

Node& AddSolidPanel(Node& canvas, std::string name, const UiPlace& place) {
    UiImage& panel = Ui::AddPanel(canvas, std::move(name), place);
    // Overrides the alpha alone, so the panel keeps the colour that AddPanel gave it.
    panel.Tint.a = 1;
    return Ui::AddRect(panel.GetNode(), "Inside", UiPlace::Inset(16));
}

RichText& AddCaption(Node& parent, std::string text, const UiPlace& place) {
    RichText& caption = Ui::AddLabel(parent, "Caption", std::move(text), place);
    caption.Tint = Theme::kMutedText;
    caption.Style.FontSize = 13;
    caption.Style.Weight = FontWeight::Bold;
    return caption;
}

void AddTitle(Node& parent, std::string role, const UiPlace& place) {
    Node& title = Ui::AddRect(parent, "Title", place);
    Ui::AddHeading(title, "Role", std::move(role), {});
    // Both notes get the same default place in the title, so it is their vertical alignment, top
    // or bottom, that keeps them apart.
    const auto addNote = [&](std::string name, VerticalAlignment side) -> Node& {
        RichText& note = Ui::AddLabel(title, std::move(name), "", {});
        note.Tint = Theme::kMutedText;
        note.Style = {.FontSize = 12, .Horizontal = HorizontalAlignment::Right, .Vertical = side};
        return note.GetNode();
    };
    addNote("Product", VerticalAlignment::Top).AddComponent<UI::Textual::ApplicationNameDisplay>();
    addNote("Version", VerticalAlignment::Bottom).AddComponent<UI::Textual::ApplicationVersionDisplay>();
}

Node& AddLabelledRow(Node& rows, std::string name, std::string label, float controlWidth) {
    Node& row = Ui::AddImage(rows, std::move(name), Ui::kRow, Theme::kCard).GetNode();
    // The right inset is the control's width and a gap on either side of it. For 124 the label
    // ends 130 from the right edge, while the control reaches from 127 to 3.
    Ui::AddLabel(row, "Label", std::move(label), UiPlace::Inset(10, 0, controlWidth + 2 * kGap, 0));
    return row;
}

UiPlace ControlPlace(float width, float offset) {
    return UiPlace::At({1, 0.5f}, {-kGap - offset, 0}, {width, Theme::kRowHeight - 2 * kGap});
}

Node& AddSettingsList(Node& parent, const UiPlace& place, FieldTemplates& editor) {
    Node& rows = Ui::AddScrollView(parent, "Settings", place).Content->GetNode();
    rows.GetComponent<VerticalLayout>()->Spacing = kGap;
    // The templates become children of the same node that is returned, so a caller that walks its
    // children meets them too.
    editor.BooleanFieldTemplate = AddToggleTemplate(rows);
    editor.FloatFieldTemplate = AddNumberTemplate<FloatField>(rows, "FloatFieldTemplate");
    editor.IntegerFieldTemplate = AddNumberTemplate<IntegerField>(rows, "IntegerFieldTemplate");
    editor.Vector3FieldTemplate = AddVectorTemplate(rows);
    editor.EnumFieldTemplate = AddEnumTemplate(rows);
    return rows;
}

}  // namespace Kivra::App
