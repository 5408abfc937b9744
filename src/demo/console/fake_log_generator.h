#pragma once

#include <thread>

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace Kivra::Tavro::Editing {

/// Gives a console something to show: four lines a second from the main thread, and about two from a thread of its
/// own. For tests; it is in no scene.
class FakeLogGenerator final : public Engine::Component {
public:
    /// Info, Warning and Error; 65, 20 and 15 times in a hundred.
    static Engine::LogType GenerateLogType();

private:
    void Start() override;
    void OnDestroy() override { _thread = {}; }

    Engine::Routine WriteLines();

    std::jthread _thread;
};

}  // namespace Kivra::Tavro::Editing
