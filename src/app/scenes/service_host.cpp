/*
 * Creates the service manager and tells it how to make its adapters and, for the headset device,
 * which platform it runs on; otherwise Platform keeps its default.
 */
#include "app/scenes/service_host.h"

#include "app/services/served_adapters.h"
#include "host/entry/service_manager.h"
#include "protocol/core.h"

namespace Kivra::App {

void AddServiceHost(Engine::Scene& scene, DeviceChoice device) {
    auto& manager = scene.CreateNode("ServiceManager").AddComponent<Stage::SDK::ServiceManager>();
    // The function is stored, not called: the services that it looks up join the scene later.
    manager.MakeAdapters = MakeServedAdapters;
    if (device == DeviceChoice::Headset) manager.Platform = Core::PlatformType::HtcFocus3;
}

}  // namespace Kivra::App
