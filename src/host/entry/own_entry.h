#pragma once

#include <mutex>
#include <string>

#include "host/discovery/network_utils.h"
#include "protocol/bralt.h"

namespace Kivra::Stage::SDK {

/// What this device tells Bralt about itself, with every keep-alive answer. Any thread.
class OwnEntry {
public:
    OwnEntry(const std::string& deviceId, const std::string& deviceName, const IPEndPoint& endPoint);

    GRPC::Bralt::ComponentDescriptor Get() const;

    void SetType(GRPC::Bralt::ComponentType type);
    void SetPlatform(PlatformType platform);
    void SetBatteryLevel(float level);

private:
    mutable std::mutex _mutex;
    GRPC::Bralt::ComponentDescriptor _entry;
};

}  // namespace Kivra::Stage::SDK
