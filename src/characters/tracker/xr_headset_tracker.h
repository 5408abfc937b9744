#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "characters/tracker/track_log.h"
#include "engine/core/subscription.h"
#include "host/scene/singleton.h"

namespace Kivra::Stage::SDK::Tracker {

/// Shows the head of every other headset, as an object of type "XR" of the ObjectTransformConsumer. A head stands
/// to this device's first anchor as it stands to its own, since the two mark the same place in the room.
class XRHeadsetTracker final : public Singleton<XRHeadsetTracker> {
public:
    class Tracker;

    static void Describe(Engine::Members& members);
    XRHeadsetTracker();
    ~XRHeadsetTracker() override;

    /// Every frame, appends each head's pose in its anchor's frame to a file of its own, this headset's included; see
    /// TrackLog. Enabling the component starts new files.
    bool ExportToFile = false;
    /// Their folder, which must exist. Empty is the current one.
    std::string FilePath;

    /// Leaves one tracker for each headset that is registered now.
    void OnRegistrationChanged();
    /// Stops and forgets every tracker.
    void Clear();

private:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    /// In the order of the registry.
    std::vector<std::unique_ptr<Tracker>> _trackers;
    /// Local time.
    std::tm _startTime{};
    Engine::Subscription _registrationChanges;
    TrackLog _log;
};

}  // namespace Kivra::Stage::SDK::Tracker
