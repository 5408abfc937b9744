#pragma once

#include "characters/settings/consumer_settings.h"
#include "engine/scene/component.h"

namespace Kivra::Stage::SDK {

/// On a character's top node: its persons are fitted in this mode, whatever the consumer's. Disabled overrides nothing.
class AutoScaleOverride : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    SDK::AutoScaleMode AutoScaleMode = SDK::AutoScaleMode::NonUniform;
};

}  // namespace Kivra::Stage::SDK
