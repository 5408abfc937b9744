#include "engine/device/hand_tracking.h"

#include "engine/device/devices.h"

namespace Kivra::Engine {

HandState ReadHand(HandSide side) {
    const auto tracking = FindDevice<IHandTracking>();
    return tracking ? tracking->GetHand(side) : HandState{};
}

}  // namespace Kivra::Engine
