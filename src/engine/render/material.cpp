/*
 * Keeps a material's properties by name in three maps: colours, numbers and textures. One name can
 * therefore hold a value in each, and setting one leaves the others alone. The accessors go
 * through Get and Set, which search by string_view without building a string. Floats and integers
 * meet in the map of doubles, which holds either without loss.
 */
#include "engine/render/material.h"

#include <limits>

namespace Kivra::Engine {
namespace {

template <class Map>
typename Map::mapped_type Get(const Map& properties, std::string_view name, const typename Map::mapped_type& fallback) {
    const auto found = properties.find(name);
    return found == properties.end() ? fallback : found->second;
}

/// Allocates only for a new name.
template <class Map>
void Set(Map& properties, std::string_view name, typename Map::mapped_type value) {
    if (const auto found = properties.find(name); found != properties.end()) {
        found->second = std::move(value);
    } else {
        properties.emplace(name, std::move(value));
    }
}

}  // namespace

MaterialPtr Material::Lit(const Color& color) {
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    // Decided once, here: a later SetColor with another opacity leaves the flag as it was.
    material->IsTransparent = color.a < 1;
    return material;
}

MaterialPtr Material::Unlit(const Color& color) {
    MaterialPtr material = Lit(color);
    material->IsLit = false;
    return material;
}

const MaterialPtr& Material::Default() {
    // Every caller gets the same object, so a change to it shows on all its users; Clone it first.
    static const MaterialPtr material = Lit({0.85f, 0.85f, 0.85f});
    return material;
}

Color Material::GetColor(std::string_view name, const Color& fallback) const { return Get(_colors, name, fallback); }
TexturePtr Material::GetTexture(std::string_view name) const { return Get(_textures, name, nullptr); }

float Material::GetFloat(std::string_view name, float fallback) const {
    return static_cast<float>(Get(_numbers, name, fallback));
}

int Material::GetInt(std::string_view name, int fallback) const {
    using Limits = std::numeric_limits<int>;
    const double value = Get(_numbers, name, fallback);
    // The range is tested first because casting a double that int cannot hold is undefined. NaN
    // fails both comparisons, so it gives the fallback, as does 3e9.
    return value >= Limits::min() && value <= Limits::max() ? static_cast<int>(value) : fallback;
}

void Material::SetColor(std::string_view name, const Color& color) { Set(_colors, name, color); }
void Material::SetFloat(std::string_view name, float value) { Set(_numbers, name, value); }
void Material::SetInt(std::string_view name, int value) { Set(_numbers, name, value); }
void Material::SetTexture(std::string_view name, TexturePtr texture) { Set(_textures, name, std::move(texture)); }

}  // namespace Kivra::Engine
