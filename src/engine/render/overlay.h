#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace Kivra::Engine {

/// A pen for the thin lines that help an author, drawn over the scene.
class Overlay {
public:
    // Each component starts with these values.
    Color Ink = kWhite;
    /// From the space of the points below to the world.
    Mat4 Matrix = kIdentity;

    void DrawLine(const Vec3& from, const Vec3& to);
    /// Three circles, one about each axis.
    void DrawWireSphere(const Vec3& centre, float radius);

    /// What has been drawn, two points of the world for each line.
    std::span<const BatchVertex> LineEnds() const { return _ends; }

private:
    std::vector<BatchVertex> _ends;
};

/// A component that implements this is asked, enabled or not, for each picture of the screen, but only while the
/// running platform is the editor.
class IOverlaySource {
public:
    virtual ~IOverlaySource() = default;

    virtual void DrawOverlay(Overlay& overlay) = 0;
    /// After that, when its node is the RenderSystem's Selection.
    virtual void DrawSelectedOverlay(Overlay& /*overlay*/) {}
};

}  // namespace Kivra::Engine
