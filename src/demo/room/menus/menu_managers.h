#pragma once

#include <vector>

#include "demo/common/core/singleton_component.h"
#include "demo/room/menus/menu_parts.h"

// What the three switches of the hand menu do. Each goes on without its panel.
namespace Kivra::Tavro::Managers {

/// Shows and hides the wearer's hand models. In the shared room all headsets switch together.
class DemoHandsManager final : public Common::SingletonComponent<DemoHandsManager> {
public:
    static void Describe(Engine::Members& members);

    bool HandsVisible = true;
    /// One for each hand model. It is switched with every renderer at and below its node.
    std::vector<Engine::Ref<Engine::Component>> HandRenderers;
    Engine::Ref<UI::ActivationButtonPanel> AppHandsPanel;

    /// Through the server when there is one, so that nothing changes here before it answers.
    void ToggleHandsVisibilityAll();
    /// Nothing happens when that is the present state.
    void ToggleHandsVisibilityLocal(bool isVisible);

private:
    void Start() override;

    Engine::Routine MoveBonesToHandsLayer();
};

/// Shows and hides the guardians of this headset alone.
class DemoGuardianManager final : public Common::SingletonComponent<DemoGuardianManager> {
public:
    static void Describe(Engine::Members& members);

    bool IsVisible = false;
    Engine::Ref<UI::ActivationButtonPanel> TogglePanel;

    void ToggleVisibilityAll() { ToggleVisibilityLocal(!IsVisible); }
    void ToggleVisibilityLocal(bool isVisible);

private:
    void Start() override;
};

/// Starts and stops the vision server's calibration of this headset, and shows how far it is.
class DemoDeviceCalibrationManager final : public Common::SingletonComponent<DemoDeviceCalibrationManager> {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<UI::ActivationButtonPanel> TogglePanel;
    Engine::Ref<UI::ProgressBar> ProgressBar;

    /// Stops while the panel is active, and starts otherwise. Without a service host only the panel flips.
    void ActivateDeviceCalibration();

private:
    void Start() override;
    void Update() override;
};

}  // namespace Kivra::Tavro::Managers
