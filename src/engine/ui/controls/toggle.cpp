/*
 * Keeps an on/off state, raises an event when it changes, and enables the mark to match each time
 * the control is prepared.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/reflection/members.h"

namespace Kivra::Engine {

void Toggle::Describe(Members& members) {
    members.Property("IsOn", &Toggle::IsOn, &Toggle::SetOn);
    members.Field("Mark", &Toggle::Mark);
    Control::Describe(members);
}

void Toggle::SetOn(bool isOn) {
    // Setting the same state again raises nothing.
    if (std::exchange(_isOn, isOn) != isOn) ValueChanged.Raise(isOn);
}

void Toggle::Prepare(Element& element) {
    Control::Prepare(element);
    if (Mark) Mark->SetEnabled(_isOn);
}

}  // namespace Kivra::Engine
