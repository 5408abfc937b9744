/*
 * Turns the description of the running machine into that of an Android headset with a fixed model
 * and battery level, keeping the machine's own system description behind a prefix and leaving the
 * other fields alone.
 */
#include "devices/simulated/headset_information.h"

#include "engine/device/fixed_device_information.h"

namespace Kivra::Devices {

std::shared_ptr<Engine::IDeviceInformation> MakeHeadsetInformation(Engine::DeviceDescription machine) {
    constexpr float kBatteryLevel = 0.8f;
    machine.Platform = Engine::RuntimePlatform::Android;
    machine.Kind = Engine::DeviceKind::Handheld;
    machine.Model = "Kivra Simulated Headset";
    machine.OsDescription = "Android, simulated on " + machine.OsDescription;
    return std::make_shared<Engine::FixedDeviceInformation>(std::move(machine), kBatteryLevel);
}

}  // namespace Kivra::Devices
