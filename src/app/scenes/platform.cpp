/*
 * Adds the platform initializer for any device and, for the headset alone, one hand puppet per
 * side.
 */
#include "app/scenes/platform.h"

#include "app/platform/platform_initializer.h"
#include "devices/simulated/tracking/simulated_hands.h"

namespace Kivra::App {

using namespace Engine;

void AddPlatform(Scene& scene, DeviceChoice device) {
    scene.CreateNode("PlatformInitializer").AddComponent<Stage::SDK::PlatformInitializer>();
    // Other devices end here, so code that looks for the puppet nodes must expect them to be
    // absent.
    if (device != DeviceChoice::Headset) return;
    scene.CreateNode("LeftHandPuppet").AddComponent<Devices::HandPuppet>().Side = HandSide::Left;
    scene.CreateNode("RightHandPuppet").AddComponent<Devices::HandPuppet>().Side = HandSide::Right;
}

}  // namespace Kivra::App
