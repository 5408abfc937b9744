#pragma once

#include "demo/room/menus/menu_parts.h"

namespace Kivra::App {

struct HandMenu {
    Engine::Ref<Tavro::UI::ActivationButtonPanel> Hands;
    Engine::Ref<Tavro::UI::ActivationButtonPanel> Guardians;
    Engine::Ref<Tavro::UI::ActivationButtonPanel> Calibration;
    Engine::Ref<Tavro::UI::ProgressBar> Progress;
};

/// The menu that floats beside the left hand and faces the wearer. Its switches wait for their managers; its button
/// opens and closes the root named "DebugPanel".
HandMenu AddHandMenu(Engine::Node& leftHand);

}  // namespace Kivra::App
