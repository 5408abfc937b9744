#pragma once

#include "engine/scene/node.h"

namespace Kivra::Stage::SDK::Components {

/// Keeps its node on the world position of another.
class ConstrainPosition : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::Node> Source;

private:
    void Update() override;
};

}  // namespace Kivra::Stage::SDK::Components
