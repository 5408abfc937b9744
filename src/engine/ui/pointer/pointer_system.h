#pragma once

#include <list>
#include <optional>
#include <vector>

#include "engine/scene/system.h"
#include "engine/ui/pointer/canvas_raycaster.h"
#include "engine/ui/pointer/handlers.h"
#include "engine/ui/pointer/pointer_tracker.h"
#include "engine/ui/pointer/ray_input_module.h"

namespace Kivra::Engine {

/// Brings the mouse, the rays and the keyboard to the canvases, once a frame, after the components' Update. Raycasters
/// and input modules join it by themselves.
class PointerSystem final : public System {
public:
    explicit PointerSystem(Scene&) {}

    void Add(CanvasRaycaster& raycaster) { _raycasters.emplace_back(raycaster); }
    void Remove(CanvasRaycaster& raycaster) { std::erase(_raycasters, Ref<CanvasRaycaster>(raycaster)); }
    /// Until it is destroyed.
    void Add(RayInputModule& module) { _rays.push_back({module}); }

    void Update() override;

private:
    struct RayPointer {
        Ref<RayInputModule> Module;
        PointerTracker Tracker;
    };

    void UpdateKeyboard(const Input& input);
    void UpdateMouse(const Input& input);
    void UpdateRay(RayPointer& pointer);

    /// The nearest hit of all canvases. `laser` is the node of a ray's LaserPointer.
    std::optional<CanvasHit> Cast(const Aim& aim, const Ref<Node>& laser) const;
    void SetPressed(PointerTracker& tracker, bool isPressed);

    std::vector<Ref<CanvasRaycaster>> _raycasters;
    /// A list, because a handler may add a ray while another is being served.
    std::list<RayPointer> _rays;
    PointerTracker _mouse;
    /// Until then there may be no mouse at all, and nothing is cast for it.
    bool _hasMouseStirred = false;
    Ref<IKeyHandler> _focus;
};

}  // namespace Kivra::Engine
