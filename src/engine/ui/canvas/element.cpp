/*
 * Holds the test that decides which elements Canvas paints, and describes the members that
 * graphics share.
 */
#include "engine/ui/canvas/element.h"

#include "engine/reflection/members.h"

namespace Kivra::Engine {

bool Element::IsSeen() const { return Look && Look->IsEnabled() && Alpha > 0 && !Clip.IsEmpty(); }

void Graphic::Describe(Members& members) {
    members.Field("Tint", &Graphic::Tint);
    members.Field("BlocksPointers", &Graphic::BlocksPointers);
}

}  // namespace Kivra::Engine
