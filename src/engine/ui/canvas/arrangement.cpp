/*
 * Lays out a canvas in four passes over one flat list, in which a parent comes before its
 * children. Gather fills the list, Prepare gives out rectangles from the top down, Fit lets
 * contents set heights from the bottom up, and Settle goes down again to resolve the rectangles
 * that Fit changed and to pass on clips and opacity. The order is fixed, as each pass needs what
 * the earlier ones wrote.
 */
#include "engine/ui/canvas/arrangement.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/ui_rect.h"

namespace Kivra::Engine {
namespace {

Element ElementOf(Node& node, std::size_t parent) {
    Element element{&node, node.GetComponent<UiRect>().Get(), node.GetComponent<Graphic>().Get(),
                    node.GetComponent<Widget>().Get(), parent};
    // A disabled widget is dropped here, while a disabled graphic stays and is ruled out by
    // Element::IsSeen.
    if (element.Behaviour && !element.Behaviour->IsEnabled()) element.Behaviour = nullptr;
    if (const auto group = node.GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
        element.Alpha = Clamp01(group->Alpha);
    }
    return element;
}

void TakeArea(Element& element, const Element& parent) {
    if (element.Frame) element.Frame->Resolve(parent.Area);
    element.Area = element.Frame ? element.Frame->Area() : parent.Area;
}

/// Clips stay rectangles along a node's own axes, so a turned node is clipped as if it were not turned.
Rect ClipBelow(const Element& parent, const Node& child) {
    const Vec2 scale = child.LocalScale();
    if (scale.x == 0 || scale.y == 0) return {};
    const Rect clip = parent.Frame && parent.Frame->ClipsChildren ? parent.Clip.Intersection(parent.Area) : parent.Clip;
    // An empty clip must not go on, as the min and max below could turn swapped corners into a
    // filled rectangle.
    if (clip == kEverywhere || clip.IsEmpty()) return clip;
    const Vec2 first = (clip.Min - Vec2(child.LocalPosition())) / scale;
    const Vec2 second = (clip.Max - Vec2(child.LocalPosition())) / scale;
    // With a clip from 0 to 100, a child at 20 scaled by 2 gets -10 to 40. A scale of -2 gives 10
    // and -40, hence the sorting.
    return {glm::min(first, second), glm::max(first, second)};
}

}  // namespace

std::span<const Element> Arrangement::Arrange(Node& root, const Rect& area, ArrangeFor purpose) {
    Gather(root);
    // Prepare and Settle leave the root's rectangle alone, so it is set here.
    _elements.front().Area = area;
    Prepare();
    Fit(purpose);
    Settle();
    return _elements;
}

void Arrangement::Gather(Node& root) {
    _elements.clear();
    const Node* otherCanvas = nullptr;
    for (Node& node : root.Subtree(Search::ActiveOnly)) {
        if (&node == &root) {
            _elements.push_back(ElementOf(root, 0));
        } else if (otherCanvas && node.IsInside(*otherCanvas)) {
            continue;
        } else if (node.GetComponent<Canvas>()) {
            // Remembering one canvas is enough, as the nodes below it follow directly in the walk.
            otherCanvas = &node;
        } else {
            // In this order a node's parent is the previous element or one of its ancestors.
            const Node* const above = node.Parent().Get();
            std::size_t parent = _elements.size() - 1;
            while (_elements[parent].Owner != above) parent = _elements[parent].Parent;
            _elements.push_back(ElementOf(node, parent));
        }
    }
}

void Arrangement::Prepare() {
    for (Element& element : _elements) {
        if (&element != &_elements.front()) TakeArea(element, _elements[element.Parent]);
        if (element.Behaviour) element.Behaviour->Prepare(element);
    }
}

void Arrangement::Fit(ArrangeFor purpose) {
    for (auto element = _elements.rbegin(); element != _elements.rend(); ++element) {
        if (purpose == ArrangeFor::Drawing && element->Look && element->Frame) element->Look->Measure(*element->Frame);
        if (element->Behaviour) element->Behaviour->Fit(*element);
    }
}

void Arrangement::Settle() {
    for (Element& element : std::span(_elements).subspan(1)) {
        const Element& parent = _elements[element.Parent];
        TakeArea(element, parent);
        element.Clip = ClipBelow(parent, *element.Owner);
        // Multiplied once, since Gather makes the elements anew: 0.5 below 0.5 gives 0.25.
        element.Alpha *= parent.Alpha;
    }
}

}  // namespace Kivra::Engine
