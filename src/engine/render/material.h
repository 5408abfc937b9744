#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace Kivra::Engine {

inline constexpr std::string_view kMainColor = "_Color";
inline constexpr std::string_view kMainTexture = "_MainTex";
inline constexpr std::string_view kEmissionColor = "_EmissionColor";

class Material;
using MaterialPtr = std::shared_ptr<Material>;

/// How a surface looks. It keeps properties of any name; the renderer reads these:
///
/// - "_Color" (white at first) and "_MainTex", which multiply each other and the vertex colours;
/// - "_EmissionColor", which is added whatever the light;
/// - for a mesh of points, drawn as discs with sizes in metres: "_StartSize" and "_StartColor" at the first point,
///   "_EndSize" and "_EndColor" at the last of "_VertexCount", "_SelectedSize" and "_SelectedColor" at
///   "_SelectedIndex".
///
/// A copy shares nothing with its source but the textures. Main thread only.
class Material {
public:
    /// These are transparent when `color` is not opaque.
    static MaterialPtr Lit(const Color& color = kWhite);
    static MaterialPtr Unlit(const Color& color = kWhite);
    /// The light grey, lit material that primitives share.
    static const MaterialPtr& Default();

    MaterialPtr Clone() const { return std::make_shared<Material>(*this); }

    bool IsLit = true;
    /// Blended by its opacity, after everything opaque and from far to near. Otherwise opacity is ignored.
    bool IsTransparent = false;
    bool IsDoubleSided = false;

    // A property that was never set reads as `fallback`. Floats and integers of one name are one property.

    Color GetColor(std::string_view name = kMainColor, const Color& fallback = kClear) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    /// Cut toward zero; `fallback` for a float that no int holds.
    int GetInt(std::string_view name, int fallback = 0) const;
    TexturePtr GetTexture(std::string_view name = kMainTexture) const;

    void SetColor(const Color& color) { SetColor(kMainColor, color); }
    void SetColor(std::string_view name, const Color& color);
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetTexture(TexturePtr texture) { SetTexture(kMainTexture, std::move(texture)); }
    void SetTexture(std::string_view name, TexturePtr texture);

private:
    template <class T>
    using Properties = std::map<std::string, T, std::less<>>;

    Properties<Color> _colors{{std::string(kMainColor), kWhite}};
    Properties<double> _numbers;
    Properties<TexturePtr> _textures;
};

}  // namespace Kivra::Engine
