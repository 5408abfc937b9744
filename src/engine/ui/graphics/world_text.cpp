/*
 * Lays out a string, paints it about the node's origin and adds the finished batches to the draw
 * list under a world matrix.
 */
#include "engine/ui/graphics/world_text.h"

#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/painter.h"

namespace Kivra::Engine {
namespace {

constexpr float kFontUnitsPerCharacterSize = 4;

}  // namespace

void WorldText::Describe(Members& members) {
    members.Field("Text", &WorldText::Text);
    members.Stored(&WorldText::Style);
    members.Field("CharacterSize", &WorldText::CharacterSize);
    members.Field("OffsetZ", &WorldText::OffsetZ);
    members.Field("Tint", &WorldText::Tint);
}

void WorldText::Draw(DrawList& list) {
    _layout.Update(Text, {.Weight = Style.Weight});
    Painter& painter = GetScene().Use<Painter>();
    painter.Begin();
    PaintText(painter, _layout, Style, {}, Tint);

    // The defaults give 0.0025 / 4 = 0.000625, which turns 32 units into 0.02 m.
    const Vec3 scale(CharacterSize / kFontUnitsPerCharacterSize);
    const Mat4 textToWorld = GetNode().LocalToWorld() * Trs({0, 0, OffsetZ}, kNoRotation, scale);
    list.AddWorldBatches(painter.Finish(), textToWorld, TranslationOf(textToWorld));
}

}  // namespace Kivra::Engine
