#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/pointer/laser_pointer.h"

namespace Kivra::Engine {

/// A pointer for world canvases that is aimed by a node, such as a hand. Set its members in Update, at the latest.
class RayInputModule final : public Component {
public:
    static void Describe(Members& members);

    /// The ray starts at this node and runs along its forward axis. Without an active node the pointer is gone, and a
    /// press of it is cancelled.
    Ref<Node> RayNode;
    /// True for as long as the trigger or the pinch is held.
    bool IsPressed = false;
    /// Shows the ray; may be none.
    Ref<LaserPointer> Cursor;

    /// None while the module is not running, too.
    std::optional<Ray> CurrentRay() const;

private:
    void Awake() override;
};

}  // namespace Kivra::Engine
