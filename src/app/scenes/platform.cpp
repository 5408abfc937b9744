#include "app/scenes/platform.h"

#include "devices/simulated/tracking/simulated_hands.h"

namespace Kivra::App {

using namespace Engine;

void AddPlatform(Scene& scene, DeviceChoice device) {
    if (device != DeviceChoice::Headset) return;
    scene.CreateNode("LeftHandPuppet").AddComponent<Devices::HandPuppet>().Side = HandSide::Left;
    scene.CreateNode("RightHandPuppet").AddComponent<Devices::HandPuppet>().Side = HandSide::Right;
}

}  // namespace Kivra::App
