#pragma once

#include <memory>

#include "engine/device/device_information.h"

namespace Kivra::Devices {

/// An Android headset that borrows its name, identifier and data folder from the machine that simulates it.
std::shared_ptr<Engine::IDeviceInformation> MakeHeadsetInformation(Engine::DeviceDescription machine);

}  // namespace Kivra::Devices
