/*
 * Copies the position of Source to the node on update, not its rotation or scale; without a Source
 * nothing moves.
 */
#include "characters/rig/components/constrain_position.h"

#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK::Components {

void ConstrainPosition::Describe(Engine::Members& members) { members.Field("Source", &ConstrainPosition::Source); }

void ConstrainPosition::Update() {
    if (Source) GetNode().SetPosition(Source->Position());
}

}  // namespace Kivra::Stage::SDK::Components
