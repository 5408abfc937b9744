#pragma once

#include "engine/render/overlay.h"
#include "engine/scene/component.h"

namespace Kivra::Stage::SDK {

/// Shows an author one bone: a wire ball on its joint and a wire pyramid to each child. The settings that count are
/// those of the first gizmo in the whole hierarchy.
class JointGizmo : public Engine::Component, public Engine::IOverlaySource {
public:
    static void Describe(Engine::Members& members);

    void DrawOverlay(Engine::Overlay& overlay) override;
    void DrawSelectedOverlay(Engine::Overlay& overlay) override;

    /// The ball's radius, in the bone's space.
    float Size = 0.001f;
    Engine::Color Color = Engine::kWhite;
    /// For bones whose names end in "_l" and "_r", in either case.
    Engine::Color LeftColor = Engine::kRed;
    Engine::Color RightColor = Engine::kBlue;

private:
    void DrawGizmos(Engine::Overlay& overlay, const Engine::Color& color) const;

    Engine::Ref<JointGizmo> _root;
};

}  // namespace Kivra::Stage::SDK
