#pragma once

#include <string>

#include "demo/fields/field_templates.h"
#include "engine/ui/builders.h"

// What the debug panel and the operator panel have in common.
namespace Kivra::App {

/// A panel that nothing shines through. Answers the rectangle inside its margin.
Engine::Node& AddSolidPanel(Engine::Node& canvas, std::string name, const Engine::UiPlace& place = {});

/// The small heading of a group of rows.
Engine::RichText& AddCaption(Engine::Node& parent, std::string text,
                             const Engine::UiPlace& place = Engine::UiPlace::Row(22));

/// `role` as a heading, with the product and its version in small print at the right.
void AddTitle(Engine::Node& parent, std::string role, const Engine::UiPlace& place);

/// A row with its "Label" at the left, which leaves `controlWidth` free at the right.
Engine::Node& AddLabelledRow(Engine::Node& rows, std::string name, std::string label, float controlWidth);
/// The place of a control in such a row, `offset` further left.
Engine::UiPlace ControlPlace(float width, float offset = 0);

/// A scrolling list that holds one template of each kind, which `editor` is given. Answers the node of the rows.
Engine::Node& AddSettingsList(Engine::Node& parent, const Engine::UiPlace& place, Tavro::UI::FieldTemplates& editor);

}  // namespace Kivra::App
