/*
 * Builds themed controls out of nodes, rectangles, graphics and widgets. The functions stack:
 * AddRect makes the node and its UiRect, AddImage and AddText add a graphic to it, and AddControl
 * adds a widget to an image. The larger builders then make the parts as child nodes and hand them
 * to the widget's members. The order in which children are made matters, as it is the drawing
 * order and, reversed, the order of Arrangement's Fit.
 */
#include "engine/ui/builders.h"

#include "engine/ui/pointer/canvas_raycaster.h"

namespace Kivra::Engine::Ui {
namespace {

constexpr float kTextMargin = 10;

Ref<UiRect> FrameOf(const Component& component) { return component.GetNode().GetComponent<UiRect>(); }

Canvas& AddCanvas(Node& parent, std::string name, CanvasSpace space) {
    Node& node = parent.CreateChild(std::move(name));
    Canvas& canvas = node.AddComponent<Canvas>([space](Canvas& added) { added.Space = space; });
    node.AddComponent<CanvasRaycaster>();
    return canvas;
}

// The check misses the move below, whose target has a dependent type.
template <class Text>
// NOLINTNEXTLINE(performance-unnecessary-value-param): `text` is moved from
Text& AddText(Node& parent, std::string name, std::string text, const UiPlace& place) {
    Text& label = AddRect(parent, std::move(name), place).AddComponent<Text>();
    label.Text = std::move(text);
    label.Tint = Theme::kText;
    label.Style.FontSize = Theme::kFontSize;
    return label;
}

/// A control on a node whose image is its face.
template <class T>
T& AddControl(Node& parent, std::string name, const UiPlace& place, const Color& face) {
    // The image comes first, so the node that T joins already has its rectangle and its face.
    return AddImage(parent, std::move(name), place, face).GetNode().AddComponent<T>();
}

}  // namespace

Canvas& AddScreenCanvas(Node& parent, std::string name) {
    return AddCanvas(parent, std::move(name), CanvasSpace::Overlay);
}

Canvas& AddWorldCanvas(Node& parent, std::string name, const Vec2& size, float metresPerUnit) {
    Canvas& canvas = AddCanvas(parent, std::move(name), CanvasSpace::World);
    canvas.Size = size;
    // Size stays in units and the scale makes them metres: below an unscaled parent, 1000 units at
    // the default 0.001 span 1 metre.
    canvas.GetNode().SetLocalScale(Vec3(metresPerUnit));
    return canvas;
}

Node& AddRect(Node& parent, std::string name, const UiPlace& place) {
    Node& node = parent.CreateChild(std::move(name));
    node.AddComponent<UiRect>().Place = place;
    return node;
}

UiImage& AddImage(Node& parent, std::string name, const UiPlace& place, const Color& color, float cornerRadius) {
    UiImage& image = AddRect(parent, std::move(name), place).AddComponent<UiImage>();
    image.Tint = color;
    image.CornerRadius = cornerRadius;
    return image;
}

UiImage& AddPanel(Node& parent, std::string name, const UiPlace& place) {
    return AddImage(parent, std::move(name), place, Theme::kPanel, Theme::kPanelRadius);
}

VerticalLayout& AddRows(Node& parent, std::string name, const UiPlace& place) {
    return AddRect(parent, std::move(name), place).AddComponent<VerticalLayout>();
}

RichText& AddLabel(Node& parent, std::string name, std::string text, const UiPlace& place) {
    return AddText<RichText>(parent, std::move(name), std::move(text), place);
}

PlainText& AddPlainLabel(Node& parent, std::string name, std::string text, const UiPlace& place) {
    return AddText<PlainText>(parent, std::move(name), std::move(text), place);
}

RichText& AddHeading(Node& parent, std::string name, std::string text, const UiPlace& place) {
    RichText& heading = AddLabel(parent, std::move(name), std::move(text), place);
    heading.Style.FontSize = Theme::kHeadingSize;
    heading.Style.Weight = FontWeight::Bold;
    return heading;
}

RichText& AddParagraph(Node& parent, std::string name, std::string text, const UiPlace& place) {
    RichText& paragraph = AddLabel(parent, std::move(name), std::move(text), place);
    paragraph.Style.Vertical = VerticalAlignment::Top;
    paragraph.Style.Wraps = true;
    // Goes with Wraps: the number of lines depends on the width, so a caller can't know the height
    // to put in `place`.
    paragraph.FitsHeight = true;
    return paragraph;
}

Button& AddButton(Node& parent, std::string name, std::string caption, const UiPlace& place) {
    Button& button = AddControl<Button>(parent, std::move(name), place, Theme::kAccent);
    // The empty place stands in for AddLabel's default kRow, which is meant for a column of rows
    // and not for the inside of a button.
    AddLabel(button.GetNode(), "Caption", std::move(caption), {}).Style.Horizontal = HorizontalAlignment::Center;
    return button;
}

Toggle& AddToggle(Node& parent, std::string name, std::string caption, const UiPlace& place) {
    Toggle& toggle = AddControl<Toggle>(parent, std::move(name), place, Theme::kCard);
    // Keeps 36 units free on the right: the box takes 22 and stands 6 from the edge, which leaves
    // 8 between it and the caption.
    AddLabel(toggle.GetNode(), "Caption", std::move(caption), UiPlace::Inset(kTextMargin, 0, 36, 0));
    Node& box = AddImage(toggle.GetNode(), "Box", UiPlace::At({1, 0.5f}, {-6, 0}, {22, 22}), Theme::kWell).GetNode();
    toggle.Mark = AddImage(box, "Mark", UiPlace::Inset(4), Theme::kAccent, 3);
    return toggle;
}

Slider& AddSlider(Node& parent, std::string name, const UiPlace& place) {
    Slider& slider = AddControl<Slider>(parent, std::move(name), place, Theme::kCard);
    // The negative size takes 32 units off the control's width, so the 18-unit handle has room
    // beside the ends of the track.
    const UiPlace groove{.AnchorMin{0, 0.5f}, .AnchorMax{1, 0.5f}, .Size{-32, 6}};
    slider.Track = FrameOf(AddImage(slider.GetNode(), "Track", groove, Theme::kWell));
    Node& track = slider.Track->GetNode();
    slider.Fill = FrameOf(AddImage(track, "Fill", {}, Theme::kAccent));
    // Made after Fill, to be drawn over it. A radius of 9 on 18 units makes it round.
    slider.Handle = FrameOf(AddImage(track, "Handle", UiPlace::At({0.5f, 0.5f}, {0, 0}, {18, 18}), Theme::kText, 9));
    return slider;
}

TextInput& AddTextInput(Node& parent, std::string name, std::string text, const UiPlace& place) {
    TextInput& input = AddControl<TextInput>(parent, std::move(name), place, Theme::kWell);
    Node& window = AddRect(input.GetNode(), "Window", UiPlace::Inset(kTextMargin, 0, kTextMargin, 0));
    // Cuts off text that is longer than the field.
    window.GetComponent<UiRect>()->ClipsChildren = true;
    // Made before Display, so the caret is drawn behind the text.
    input.Caret = AddImage(window, "Caret", {}, Theme::kAccent, 0);
    input.Display = AddPlainLabel(window, "Display", "", {});
    // Comes last, when Caret and Display are both in place; Display itself starts empty.
    input.SetText(std::move(text));
    return input;
}

ScrollView& AddScrollView(Node& parent, std::string name, const UiPlace& place) {
    // The clear image is there to catch the wheel between the rows.
    ScrollView& view = AddControl<ScrollView>(parent, std::move(name), place, kClear);

    const UiPlace rightEdge{.AnchorMin{1, 0}, .Pivot{1, 0.5f}, .Size{10, 0}};
    // The bar has to be made before the viewport: Arrangement::Fit walks backwards, so Content is
    // fitted before the bar, and the view itself after both.
    Scrollbar& bar = AddControl<Scrollbar>(view.GetNode(), "Scrollbar", rightEdge, Theme::kWell);
    bar.View = view;
    bar.Thumb = FrameOf(AddImage(bar.GetNode(), "Thumb", {}, Theme::kMutedText.WithAlpha(0.6f)));

    // The 18 units on the right hold the bar's 10 and a gap of 8.
    view.Viewport = AddRect(view.GetNode(), "Viewport", UiPlace::Inset(0, 0, 18, 0)).GetComponent<UiRect>();
    view.Viewport->ClipsChildren = true;
    view.Content = FrameOf(AddRows(view.Viewport->GetNode(), "Content", UiPlace::Row(0)));
    return view;
}

}  // namespace Kivra::Engine::Ui
