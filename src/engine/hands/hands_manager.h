#pragma once

#include "engine/hands/tracked_hand.h"

namespace Kivra::Engine {

class RayInputModule;

/// Knows the wearer's two hands, and lets them click: a pinch of the index finger presses the RayInputModule that is
/// aimed by that hand's node, or by one below it. Add it after the hands.
class HandsManager final : public Component {
public:
    static void Describe(Members& members);

    Ref<TrackedHand> LeftHand;
    Ref<TrackedHand> RightHand;

    bool IsInitialized() const { return LeftHand && RightHand; }

private:
    struct Pinch {
        bool IsHeld = false;
        Ref<RayInputModule> Pressed;
    };

    void Update() override;

    void Follow(const Ref<TrackedHand>& hand, Pinch& pinch);

    Pinch _left;
    Pinch _right;
};

}  // namespace Kivra::Engine
