#pragma once

#include "engine/core/event.h"
#include "engine/ui/controls/control.h"

namespace Kivra::Engine {

/// Something to click. Its caption is a text among its node's descendants.
class Button final : public Control {
public:
    Event<> Clicked;

private:
    void OnClick() override { Clicked.Raise(); }
};

}  // namespace Kivra::Engine
