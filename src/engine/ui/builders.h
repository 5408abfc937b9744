#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/ui_rect.h"
#include "engine/ui/canvas/vertical_layout.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/canvas_text.h"
#include "engine/ui/graphics/images.h"
#include "engine/ui/theme.h"

/// Panels in few words. Each function makes a child of `parent` called `name`, in the theme's look, and answers its
/// main component, whose members can then be changed. The nodes of its parts are called as the comments say.
///
///     Node& screen = Ui::AddScreenCanvas(root, "Screen").GetNode();
///     Node& panel = Ui::AddPanel(screen, "Panel", UiPlace::At({0, 1}, {16, -16}, {320, 400})).GetNode();
///     Node& rows = Ui::AddRows(panel, "Rows", UiPlace::Inset(16)).GetNode();
///     Ui::AddHeading(rows, "Title", "Server");
///     Ui::AddButton(rows, "Start", "Start").Clicked.Add(...);
namespace Kivra::Engine::Ui {

/// The place of a control in a column of rows.
inline const UiPlace kRow = UiPlace::Row(Theme::kRowHeight);

/// Over the whole screen, one unit a pixel. It takes pointers.
Canvas& AddScreenCanvas(Node& parent, std::string name);
/// Centred on its node and read looking along the node's forward axis. It takes pointers.
Canvas& AddWorldCanvas(Node& parent, std::string name, const Vec2& size, float metresPerUnit = 0.001f);

/// A rectangle with nothing to see, to hold others.
Node& AddRect(Node& parent, std::string name, const UiPlace& place = {});
UiImage& AddImage(Node& parent, std::string name, const UiPlace& place, const Color& color,
                  float cornerRadius = Theme::kControlRadius);
UiImage& AddPanel(Node& parent, std::string name, const UiPlace& place = {});
/// Its node's children become rows.
VerticalLayout& AddRows(Node& parent, std::string name, const UiPlace& place = {});

/// One line, from the left.
RichText& AddLabel(Node& parent, std::string name, std::string text, const UiPlace& place = kRow);
PlainText& AddPlainLabel(Node& parent, std::string name, std::string text, const UiPlace& place = kRow);
RichText& AddHeading(Node& parent, std::string name, std::string text, const UiPlace& place = kRow);
/// Wrapped lines from the top, in a row as tall as they are.
RichText& AddParagraph(Node& parent, std::string name, std::string text, const UiPlace& place = kRow);

/// Its node has a UiImage; the RichText is "Caption".
Button& AddButton(Node& parent, std::string name, std::string caption, const UiPlace& place = kRow);
/// "Caption" on the left, and "Box" with its "Mark" on the right. The whole row takes the click.
Toggle& AddToggle(Node& parent, std::string name, std::string caption, const UiPlace& place = kRow);
/// "Track", with "Fill" and "Handle".
Slider& AddSlider(Node& parent, std::string name, const UiPlace& place = kRow);
/// "Window", with "Caret" and "Display".
TextInput& AddTextInput(Node& parent, std::string name, std::string text, const UiPlace& place = kRow);
/// "Scrollbar" and "Viewport/Content". Rows go under `Content->GetNode()`, which has a VerticalLayout.
ScrollView& AddScrollView(Node& parent, std::string name, const UiPlace& place = {});

}  // namespace Kivra::Engine::Ui
