#pragma once

#include "engine/render/texture.h"
#include "engine/ui/canvas/element.h"

namespace Kivra::Engine {

/// A rectangle of one colour.
class UiImage final : public Graphic {
public:
    static void Describe(Members& members);

    /// In canvas units. Half the shorter side, or more, gives round ends.
    float CornerRadius = 0;

private:
    void Paint(Painter& painter, const Rect& area) override;
};

/// A texture stretched over a rectangle.
class RawImage final : public Graphic {
public:
    static void Describe(Members& members);

    /// None shows the plain tint.
    TexturePtr Picture;

private:
    void Paint(Painter& painter, const Rect& area) override;
};

}  // namespace Kivra::Engine
