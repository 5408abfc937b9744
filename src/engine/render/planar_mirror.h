#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"

namespace Kivra::Engine {

/// A flat mirror, as large and facing the same way as a Quad primitive on its node: scale the node to size it. It
/// draws itself, so the node needs no renderer. For each picture that shows its front, the scene is drawn once more,
/// but only the part that the glass shows. In another mirror it is plain glass.
class PlanarMirror : public Drawable {
public:
    static void Describe(Members& members);

    /// Multiplies the reflection.
    Color Tint{0.9f, 0.94f, 0.97f};
    /// Of the layers that the camera draws, those that are reflected.
    LayerMask ReflectedLayers = kAllLayers;

    void Draw(DrawList& list) override;

private:
    Surface _reflection;
    MaterialPtr _glass = Material::Unlit();
};

}  // namespace Kivra::Engine
