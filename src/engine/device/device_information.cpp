#include "engine/device/device_information.h"

#include "engine/device/devices.h"
#include "engine/device/fixed_device_information.h"

namespace Kivra::Engine {

std::shared_ptr<IDeviceInformation> ThisDevice() {
    static const std::shared_ptr<IDeviceInformation> unknown = std::make_shared<FixedDeviceInformation>();
    const auto installed = FindDevice<IDeviceInformation>();
    return installed ? installed : unknown;
}

}  // namespace Kivra::Engine
