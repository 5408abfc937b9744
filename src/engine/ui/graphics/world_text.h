#pragma once

#include <string>

#include "engine/render/drawable.h"
#include "engine/ui/graphics/text_style.h"

namespace Kivra::Engine {

/// A text in the scene, with no canvas: in its node's x and y, read looking along its forward axis. It is aligned on
/// the node, by default about its middle, and never wraps.
class WorldText final : public Drawable {
public:
    static void Describe(Members& members);

    /// UTF-8, well-formed or not, shown as it stands.
    std::string Text;
    TextStyle Style{.FontSize = 32, .Horizontal = HorizontalAlignment::Center};
    /// Metres for every four units of font size. With the defaults an em is 2 cm, which reads well at arm's length.
    float CharacterSize = 0.0025f;
    /// Metres along the forward axis; negative is towards the reader.
    float OffsetZ = 0;
    Color Tint = kWhite;

    void Draw(DrawList& list) override;

private:
    TextLayout _layout;
};

}  // namespace Kivra::Engine
