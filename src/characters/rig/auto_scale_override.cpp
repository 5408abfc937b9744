/*
 * Registers the scale mode as a field with the engine's reflection, under its own name.
 */
#include "characters/rig/auto_scale_override.h"

#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK {

void AutoScaleOverride::Describe(Engine::Members& members) {
    members.Field("AutoScaleMode", &AutoScaleOverride::AutoScaleMode);
}

}  // namespace Kivra::Stage::SDK
