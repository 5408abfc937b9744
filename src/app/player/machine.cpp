/*
 * Installs one set of device implementations, for a simulated headset or for the desktop, and
 * collects the subscriptions that keep them installed. Both sets supply device information and
 * cameras; hands, boundary, XR loader and Java bridge come with the headset alone. The description
 * of this machine is made first, because both sets build on it.
 */
#include "app/player/machine.h"

#include "devices/desktop/audio/sound_card.h"
#include "devices/desktop/camera/v4l2_camera.h"
#include "devices/desktop/desktop_information.h"
#include "devices/simulated/camera/camera_plugin.h"
#include "devices/simulated/camera/simulated_camera.h"
#include "devices/simulated/headset_information.h"
#include "devices/simulated/tracking/simulated_boundary.h"
#include "devices/simulated/tracking/simulated_hands.h"
#include "engine/device/devices.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using Installed = std::vector<Subscription>;

void InstallDesktop(Installed& installed, const DeviceDescription& machine) {
    installed.push_back(InstallDevice<IDeviceInformation>(std::make_shared<Devices::DesktopInformation>(machine)));
    installed.push_back(InstallDevice<ICameraQuery>(std::make_shared<Devices::V4l2CameraQuery>()));
}

void InstallHeadset(Installed& installed, const DeviceDescription& machine) {
    installed.push_back(InstallDevice<IDeviceInformation>(Devices::MakeHeadsetInformation(machine)));
    installed.push_back(InstallDevice<ICameraQuery>(std::make_shared<Devices::SimulatedCameraQuery>()));
    installed.push_back(
        InstallDevice<IJavaBridge>(std::make_shared<Devices::SimulatedJavaBridge>(machine.PersistentDataPath)));
    installed.push_back(InstallDevice<IHandTracking>(std::make_shared<Devices::SimulatedHands>()));
    // One boundary object serves twice, as the IBoundary device and as the loader's single running
    // subsystem, so both ways of finding it lead to the same state.
    const auto boundary = std::make_shared<Devices::SimulatedBoundary>();
    installed.push_back(InstallDevice<IBoundary>(boundary));
    installed.push_back(InstallDevice<XrLoader>(std::make_shared<XrLoader>(XrLoader{{boundary}})));
}

}  // namespace

Installed InstallDevices(const Options& options) {
    Installed installed;
    const DeviceDescription machine = Devices::DescribeThisMachine(options.Name, options.DataDir);
    // Any choice other than Headset gets the desktop devices.
    if (options.Device == DeviceChoice::Headset) {
        InstallHeadset(installed, machine);
    } else {
        InstallDesktop(installed, machine);
    }
    // Sound does not depend on the chosen device: a simulated headset plays through the sound card
    // too, unless the run is headless.
    if (!options.Headless) installed.push_back(InstallDevice<IAudioOutput>(std::make_shared<Devices::SoundCard>()));
    return installed;
}

}  // namespace Kivra::App
