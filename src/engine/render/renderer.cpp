/*
 * Holds a material that is shared until OwnMaterial first swaps in a clone, and shared again after
 * SetSharedMaterial.
 */
#include "engine/render/renderer.h"

#include "engine/reflection/members.h"

namespace Kivra::Engine {

void Renderer::Describe(Members& members) {
    members.Property("", &Renderer::MaterialForCopy, &Renderer::SetSharedMaterial, Access::Stored);
    members.Property("Bounds", &Renderer::WorldBounds);
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (material) {
        _material = std::move(material);
    } else {
        _material = Material::Default();
    }
    // Makes the next OwnMaterial clone again; otherwise it would hand out a material that others
    // use.
    _ownsMaterial = false;
}

const MaterialPtr& Renderer::OwnMaterial() {
    if (!std::exchange(_ownsMaterial, true)) _material = _material->Clone();
    return _material;
}

}  // namespace Kivra::Engine
