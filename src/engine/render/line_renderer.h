#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace Kivra::Engine {

/// Draws a band through points, turned to face whoever looks. It is unlit and blended whatever its material says, in
/// the material's colour and texture. Points that are not finite are skipped; fewer than two draw nothing.
class LineRenderer : public Renderer {
public:
    static void Describe(Members& members);

    std::vector<Vec3> Points;
    /// Otherwise the points are in the node's space.
    bool UseWorldSpace = true;
    /// In metres of the world.
    float Width = 0.01f;
    /// Joins the last point to the first.
    bool Loop = false;
    /// Multiply the material's colour, blending from the first point to the last.
    Color StartColor = kWhite;
    Color EndColor = kWhite;

    Bounds WorldBounds() const override;
    void Draw(DrawList& list) override;

private:
    /// Fills _path with the distinct, finite points in the world, and answers the bounds of the band.
    Bounds Trace() const;
    Vec3 HalfWidthAt(std::size_t index, const View& view) const;
    bool IsClosed() const { return Loop && _path.size() > 2; }

    mutable std::vector<Vec3> _path;
    std::vector<BatchVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace Kivra::Engine
