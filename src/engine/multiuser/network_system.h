#pragma once

#include "engine/core/event.h"
#include "engine/scene/system.h"

namespace Kivra::Engine {

class Scene;

/// The two moments between frames at which the network is served.
class NetworkSystem final : public System {
public:
    explicit NetworkSystem(Scene&) {}

    Event<> Receiving;
    Event<> Sending;

    void BeginFrame() override { Receiving.Raise(); }
    void EndFrame() override { Sending.Raise(); }
};

}  // namespace Kivra::Engine
