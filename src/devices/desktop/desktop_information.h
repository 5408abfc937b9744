#pragma once

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/device/fixed_device_information.h"

namespace Kivra::Devices {

/// Describes this machine under a name; an empty one stands for the host name. The identifier comes from the
/// machine's and from the name, so it survives a restart and differs between players on one machine. An empty
/// `dataFolder` stands for kivra/<identifier> in the user's data folder.
Engine::DeviceDescription DescribeThisMachine(std::string name, const std::filesystem::path& dataFolder);

/// This machine, with the level of its battery if it has one.
class DesktopInformation final : public Engine::FixedDeviceInformation {
public:
    explicit DesktopInformation(Engine::DeviceDescription description,
                                const std::filesystem::path& powerSupplies = "/sys/class/power_supply");

    float BatteryLevel() override;

private:
    /// Empty without a battery.
    std::filesystem::path _capacityFile;
    std::mutex _mutex;
    std::chrono::steady_clock::time_point _nextReading;
    float _level = -1;
};

}  // namespace Kivra::Devices
