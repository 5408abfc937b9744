#include "demo/room/hands/hand_proximity_event.h"

#include <algorithm>

#include "demo/common/core/component_logging.h"
#include "demo/room/scene_names.h"

namespace Kivra::Tavro::Components {

using namespace Common;
using namespace Engine;

void HandProximityEvent::Awake() {
    for (const Ref<Collider>& collider : GetNode().GetComponents<Collider>()) {
        if (collider->IsTrigger && !_collider) _collider = collider;
    }
}

bool HandProximityEvent::Contains(const Ref<Node>& hand) const { return hand && std::ranges::count(_inside, hand) > 0; }

bool HandProximityEvent::IsOccupied() const {
    return std::ranges::any_of(_inside, [](const Ref<Node>& hand) { return hand && hand->IsActiveInHierarchy(); });
}

void HandProximityEvent::OnTriggerEnter(Collider& other) {
    const Ref<Node> hand = other.GetNode();
    if (hand->Tag() != Tags::kHandProximity) return;
    if (!Contains(hand)) _inside.push_back(hand);
    if (std::ranges::count(_hands, hand, &Entry::Hand) > 0) return;
    _hands.push_back({hand, Time().FrameCount});
    OnProximityEnter.Invoke(hand);
}

void HandProximityEvent::OnTriggerExit(Collider& other) {
    const Ref<Node> node = other.GetNode();
    LogMessage(*this, "TriggerExit: {0}", node->Name());
    if (node->Tag() != Tags::kHandProximity) return;
    std::erase(_inside, node);
    RemoveHand(node);
}

void HandProximityEvent::Update() {
    // A hand that is destroyed leaves without a notice from the physics.
    if (std::erase_if(_inside, [](const Ref<Node>& hand) { return !hand; }) > 0 && _hands.empty()) {
        OnProximityExitAll.Invoke();
    }
    if (!_collider || !_collider->IsEnabled()) return;
    while (!_hands.empty() && _hands.front().Frame != Time().FrameCount) RemoveHand(Ref<Node>(_hands.front().Hand));
}

void HandProximityEvent::RemoveHand(const Ref<Node>& hand) {
    if (hand) LogMessage(*this, "RemovingHand: {0}", hand->Name());
    std::erase_if(_hands, [&](const Entry& entry) { return entry.Hand == hand; });
    OnProximityExit.Invoke(hand);
    if (_hands.empty()) OnProximityExitAll.Invoke();
}

}  // namespace Kivra::Tavro::Components
