#pragma once

#include <memory>
#include <optional>

#include "host/dispatch/task.h"

namespace Kivra::Discovery {
class PicoBralt;
}

namespace Kivra::Stage::SDK {

/// Runs the embedded Bralt while a setting says so, without holding a frame up. Main thread only.
class BraltSwitch {
public:
    BraltSwitch();
    ~BraltSwitch();

    /// Call it every frame. A Bralt that failed to start is not tried again until the setting has been cleared, and a
    /// new one is not started before the old one has stopped.
    void Follow(bool runBralt);

    /// Begins to stop it. The task ends when its ports are free; the next Follow then forgets it.
    Task<> StopBralt();

private:
    std::unique_ptr<Discovery::PicoBralt> _bralt;
    std::optional<Task<>> _starting;
    std::optional<Task<>> _stopping;
};

}  // namespace Kivra::Stage::SDK
