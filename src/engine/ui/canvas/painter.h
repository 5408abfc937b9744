#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/draw_list.h"
#include "engine/scene/system.h"
#include "engine/ui/text/glyph_atlas.h"

namespace Kivra::Engine {

class Scene;

/// Turns boxes, glyphs and pictures into batches of triangles: `scene.Use<Painter>()`, which a scene that draws no
/// interface never makes. Clipping is done here, by trimming quads, and boxes share the glyphs' texture, so a panel
/// without pictures is one draw call however many parts it has.
class Painter final : public System {
public:
    /// How the shapes that follow are drawn.
    struct Layer {
        /// From the shapes' space to that of the batches.
        Mat4 Transform = kIdentity;
        /// In the shapes' space.
        Rect Clip = kEverywhere;
        float Alpha = 1;
        float Brightening = 0;
    };

    explicit Painter(Scene&) {}

    /// Forgets the shapes so far.
    void Begin();
    void SetLayer(const Layer& layer) { _layer = layer; }
    const Rect& Clip() const { return _layer.Clip; }

    /// The radius is at most half the shorter side.
    void Box(const Rect& area, float cornerRadius, const Color& color);
    /// `pen` is on the baseline, and `em` the font size.
    void Glyph(FontWeight weight, GlyphIndex glyph, const Vec2& pen, float em, const Color& color);
    /// Without a texture, the plain tint.
    void Picture(const Rect& area, const TexturePtr& texture, const Color& tint);

    /// The shapes since Begin, in order. Good until the next shape.
    std::span<const Batch> Finish();

    void BeginFrame() override { _atlas.BeginFrame(); }
    /// Lets go of the pictures that were drawn last.
    void EndFrame() override { Begin(); }

private:
    /// Quads in a row that have the same texture.
    struct Run {
        TexturePtr Picture;
        std::size_t QuadCount = 0;
    };

    void Quad(const Rect& area, const Rect& uv, const TexturePtr& texture, const Color& color);

    GlyphAtlas _atlas;
    Layer _layer;
    std::vector<BatchVertex> _vertices;
    /// The same for every run, as each counts from its own first vertex.
    std::vector<std::uint32_t> _indices;
    std::vector<Run> _runs;
    std::vector<Batch> _batches;
};

}  // namespace Kivra::Engine
