#pragma once

#include "engine/math/bounds.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"

namespace Kivra::Engine {

/// A drawable with a material and an extent. Disable it to hide it.
class Renderer : public Drawable {
public:
    static void Describe(Members& members);

    /// A box of the world around what it draws, shown or not; a point at its node when that is nothing.
    virtual Bounds WorldBounds() const = 0;

    /// The material that it draws with, which others may use too. Never null: at first, Material::Default().
    const MaterialPtr& SharedMaterial() const { return _material; }
    /// Null stands for the default.
    void SetSharedMaterial(MaterialPtr material);

    /// A material that is this renderer's alone. The first call copies the shared one, and puts the copy in its place.
    const MaterialPtr& OwnMaterial();

private:
    /// A copy of the renderer must not share what this one owns.
    MaterialPtr MaterialForCopy() const { return _ownsMaterial ? _material->Clone() : _material; }

    MaterialPtr _material = Material::Default();
    bool _ownsMaterial = false;
};

}  // namespace Kivra::Engine
