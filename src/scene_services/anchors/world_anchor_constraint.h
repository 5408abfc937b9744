#pragma once

#include "engine/scene/component.h"

namespace Kivra::Stage::SDK {

/// Keeps its node at the world pose of the first anchor. While there is none, the node is left alone.
class WorldAnchorConstraint final : public Engine::Component {
private:
    void Update() override;
};

}  // namespace Kivra::Stage::SDK
