#pragma once

#include "engine/core/event.h"
#include "engine/ui/controls/control.h"

namespace Kivra::Engine {

/// On or off; a click flips it.
class Toggle final : public Control {
public:
    static void Describe(Members& members);

    bool IsOn() const { return _isOn; }
    /// Raises ValueChanged when that is a change.
    void SetOn(bool isOn);

    /// Shown only while it is on.
    Ref<Graphic> Mark;
    Event<bool> ValueChanged;

private:
    void Prepare(Element& element) override;
    void OnClick() override { SetOn(!_isOn); }

    bool _isOn = false;
};

}  // namespace Kivra::Engine
