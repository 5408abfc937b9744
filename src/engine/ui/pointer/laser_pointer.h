#pragma once

#include <optional>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {

/// When the beam is drawn. The dot shows wherever the ray meets a canvas, whichever this is.
enum class BeamBehaviour { On, Off, OnWhenHitTarget };

/// What a RayInputModule's ray looks like.
class LaserPointer final : public Component {
public:
    static void Describe(Members& members);

    BeamBehaviour Behaviour = BeamBehaviour::On;
    /// Metres, of a beam that meets nothing.
    float MaxLength = 2;
    Ref<LineRenderer> Beam;
    Ref<Node> Dot;

    /// Without a ray nothing shows.
    void Show(const std::optional<Ray>& ray, std::optional<float> hitDistance);
};

/// Gives `node`, which may belong to a blueprint, a laser pointer with its beam and its dot.
LaserPointer& AddLaserPointer(Node& node);

}  // namespace Kivra::Engine
