#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/math/rect.h"

namespace Kivra::Engine {

class Camera;

/// Bit n stands for layer n.
using LayerMask = std::int32_t;
inline constexpr LayerMask kAllLayers = -1;
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? static_cast<LayerMask>(1u << layer) : 0; }

enum class ViewKind {
    /// The main camera's picture for the window or a screenshot.
    Screen,
    /// A camera rendered on demand.
    Target,
    /// What a mirror shows to one of the others.
    Reflection,
};

/// One picture that is being drawn. It lasts for that drawing only.
struct View {
    const Camera& Source;
    ViewKind Kind;
    /// In pixels.
    glm::ivec2 Size;
    Mat4 WorldToView;
    Mat4 Projection;
    /// In the world.
    Vec3 Eye;
    LayerMask Layers;
    /// The part of the picture that is needed, from (-1, -1) at the bottom left to (1, 1).
    Rect Needed{{-1, -1}, {1, 1}};
};

/// The scene's light: one distant lamp, and the glow of the sky and the ground.
struct Lighting {
    /// The way the lamp's light travels, in the world.
    Vec3 SunDirection{0.45f, -0.75f, 0.5f};
    Color Sun{0.56f, 0.53f, 0.47f};
    /// What falls on a surface that faces up, and on one that faces down.
    Color SkyAmbient{0.56f, 0.59f, 0.66f};
    Color GroundAmbient{0.34f, 0.32f, 0.31f};

    /// The background of a camera that shows the sky: straight up, level, and straight down.
    Color Zenith{0.20f, 0.34f, 0.58f};
    Color Horizon{0.74f, 0.81f, 0.88f};
    Color Nadir{0.30f, 0.33f, 0.38f};
};

}  // namespace Kivra::Engine
