/*
 * Describes Alpha to Members; Arrangement clamps it and multiplies it down the tree.
 */
#include "engine/ui/canvas/canvas_group.h"

#include "engine/reflection/members.h"

namespace Kivra::Engine {

void CanvasGroup::Describe(Members& members) { members.Field("Alpha", &CanvasGroup::Alpha); }

}  // namespace Kivra::Engine
