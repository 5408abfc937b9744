#pragma once

#include <atomic>
#include <utility>

#include "engine/device/device_information.h"

namespace Kivra::Engine {

/// A device that answers what it was given.
class FixedDeviceInformation : public IDeviceInformation {
public:
    explicit FixedDeviceInformation(DeviceDescription description = {}, float batteryLevel = -1)
        : _description(std::move(description)), _batteryLevel(batteryLevel) {}

    const DeviceDescription& Description() const override { return _description; }
    float BatteryLevel() override { return _batteryLevel; }
    void SetScreenMaySleep(bool maySleep) override { _screenMaySleep = maySleep; }
    bool ScreenMaySleep() const override { return _screenMaySleep; }

private:
    DeviceDescription _description;
    float _batteryLevel;
    std::atomic<bool> _screenMaySleep{true};
};

}  // namespace Kivra::Engine
