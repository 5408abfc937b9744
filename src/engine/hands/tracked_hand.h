#pragma once

#include "engine/device/hand_tracking.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {

/// One of the wearer's hands in the scene. Each update reads the hand tracking and puts the node on the wrist, so add
/// it before whatever follows the hand. While the hand is not seen the node stays where it was; a component that is not
/// running sees no hand.
class TrackedHand final : public Component {
public:
    static void Describe(Members& members);

    HandSide Side = HandSide::Right;

    /// As of this frame's update.
    const HandState& State() const { return _state; }

    bool IsTracked() const { return _state.IsTracked(); }
    /// A hand whose tracking gives a pose that is not finite is tracked, but must not be followed.
    bool IsDataValid() const { return _isDataValid; }
    bool IsDataHighConfidence() const { return _isDataValid && _state.IsHighConfidence(); }
    bool IsFingerPinching(Finger finger) const { return _isDataValid && _state.IsPinching(finger); }

    /// A child that points along its forward axis as the hand does.
    const Ref<Node>& PointerPose() const { return _pointerPose; }
    bool IsPointerPoseValid() const { return _isDataValid && _state.Pointer && _pointerPose; }

private:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    HandState _state;
    bool _isDataValid = false;
    Ref<Node> _pointerPose;
};

}  // namespace Kivra::Engine
