#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace Kivra::Stage::SDK {

/// Draws one guardian: a wall that stands on its points, and an outline along them. Both are open between the last
/// point and the first; repeat the first point to close them. They are built once, before the first update, and only
/// from four points or more.
///
/// The node needs a MeshRenderer, and a LineRenderer on it or below it. The platform's guardian is red, and the others
/// take turns with seven colours.
class BoundaryVisualization final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    std::string Id;
    /// In the node's space.
    std::vector<Engine::Vec3> Points;
    /// Metres.
    float Height = 0;

    bool Visible() const { return _visible; }
    void SetVisible(bool visible);

private:
    void Start() override;

    bool _visible = false;
};

}  // namespace Kivra::Stage::SDK
