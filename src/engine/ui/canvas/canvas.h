#pragma once

#include <optional>
#include <span>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas/arrangement.h"

namespace Kivra::Engine {

enum class CanvasSpace {
    /// A sheet in the scene: its node's x and y, read looking along its forward axis. From behind it is mirrored.
    World,
    /// Over the screen's picture, one unit a pixel. Pictures that are rendered on demand do not show it.
    Overlay,
    /// Behind the scene in every picture of its camera, one unit a pixel.
    Background,
};

/// The root of a user interface. Its node's active descendants are laid out in its rectangle and drawn in hierarchy
/// order, for the cameras that see its node's layer. Nothing is done for a canvas until it is drawn or pointed at.
class Canvas final : public Drawable {
public:
    static void Describe(Members& members);

    /// The canvas on `node` or nearest above it, if any.
    static Ref<Canvas> Holding(Node& node);

    CanvasSpace Space = CanvasSpace::World;
    /// Of a world canvas, centred on its node. The others are as large as the picture.
    Vec2 Size{100, 100};
    /// The camera that a background belongs to, and that the mouse looks through at a world canvas. None is the main
    /// camera.
    Ref<Camera> WorldCamera;

    /// Lays the canvas out for the screen, without measuring any text. See Arrangement.
    std::span<const Element> Arrange();

    /// The ray of the world that meets the canvas's nodes where they are seen at a pixel of the screen. None without
    /// the camera that this takes, or when that does not show the canvas.
    std::optional<Ray> RayThrough(const Vec2& screenPoint) const;

    void Draw(DrawList& list) override;

private:
    Ref<Camera> SeenBy() const;
    bool IsShownIn(const View& view) const;
    Rect AreaIn(const glm::ivec2& pictureSize) const;

    Arrangement _arrangement;
};

}  // namespace Kivra::Engine
