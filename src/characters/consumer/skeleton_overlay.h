#pragma once

#include <memory>
#include <span>
#include <vector>

#include "characters/person/person.h"

namespace Kivra::Stage::SDK {

/// Shows what was tracked, over the characters: a box along every bone and a sphere on every joint. Joints that are
/// not finite are left out.
class SkeletonOverlay {
public:
    using Persons = std::span<const std::shared_ptr<Person>>;

    /// Each is one instanced draw, for this frame.
    void DrawSkeletonGizmos(Engine::Scene& scene, Persons persons, const ConsumerSettings& settings);
    void DrawControllers(Engine::Scene& scene, Persons persons, const ConsumerSettings& settings);

private:
    std::shared_ptr<Engine::Material> _skeletonGizmoMaterial;
    std::vector<Engine::Mat4> _matrices;
};

}  // namespace Kivra::Stage::SDK
