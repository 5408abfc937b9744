#pragma once

#include "engine/render/overlay.h"
#include "engine/scene/node.h"

namespace Kivra::Stage::SDK {

/// Keeps one bone turned towards a node: the side that faced Target when it was first set goes on facing it.
class SingleChainIK : public Engine::Component, public Engine::IOverlaySource {
public:
    static void Describe(Engine::Members& members);

    /// Takes the present pose as the one at rest. False without a Target.
    bool TryInitialize();

    /// The direction at rest in blue, the present one in green, and the arc between them in red.
    void DrawOverlay(Engine::Overlay& overlay) override;

    Engine::Ref<Engine::Node> Target;

private:
    void Update() override;
    /// In the space that the node would have without its local rotation.
    Engine::Vec3 DirectionToTarget() const;

    bool _initialized = false;
    Engine::Quat _localRotation = Engine::kNoRotation;
    Engine::Vec3 _initialDirection = Engine::kZero;
};

}  // namespace Kivra::Stage::SDK
