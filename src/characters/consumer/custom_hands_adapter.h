#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/scene/node.h"
#include "host/hands/hand_bones.h"
#include "host/platform/hands_adapter.h"

namespace Kivra::Engine {
class RefMap;
}

namespace Kivra::Stage::SDK::Components {

/// Reports a pair of modelled hands in the scene as if they were tracked, with full confidence; hand it to
/// SkeletonConsumer::SetHandsAdapterOverride. It can keep the models' wrists on the wearer's. The mappings are read
/// when it wakes, and a hand that lacks a node is reported as not tracked.
class CustomHandsAdapter : public Engine::Component, public IHandsAdapter {
public:
    enum class WristTrackingModeType {
        None,
        /// The wrists take the positions of the active person's, and keep their rotations.
        TrackActivePerson,
        /// A wrist takes the pose that the platform tracks, and follows the active person while it tracks none.
        TrackDeviceAdapter,
    };

    using Joint = Engine::Ref<Engine::Node>;

    struct ThumbJoints {
        std::array<Joint, 5> ToArray() const { return {Trapezium, MetaCarpal, Proximal, Distal, Tip}; }
        Joint Trapezium, MetaCarpal, Proximal, Distal, Tip;
    };
    struct IndexJoints {
        std::array<Joint, 4> ToArray() const { return {Proximal, Intermediate, Distal, Tip}; }
        Joint Proximal, Intermediate, Distal, Tip;
    };
    using MiddleJoints = IndexJoints;
    using RingJoints = IndexJoints;
    struct PinkyJoints {
        std::array<Joint, 5> ToArray() const { return {MetaCarpal, Proximal, Intermediate, Distal, Tip}; }
        Joint MetaCarpal, Proximal, Intermediate, Distal, Tip;
    };

    struct HandMapping {
        /// By HandJointType.
        FingerJoints ToArray() const;
        void Remap(const Engine::RefMap& map);

        /// These two only label the mapping.
        HandType Type = HandType::RightHand;
        Engine::Ref<Engine::Node> Source;

        Joint Wrist;
        ThumbJoints Thumb;
        IndexJoints Index;
        MiddleJoints Middle;
        RingJoints Ring;
        PinkyJoints Pinky;
    };

    static void Describe(Engine::Members& members);

    std::string SourceDevice() const override { return "CustomHandModel"; }
    std::span<const HandJointInfo> GetRightJointInfos() override { return GetJointInfos(HandType::RightHand); }
    std::span<const HandJointInfo> GetLeftJointInfos() override { return GetJointInfos(HandType::LeftHand); }

    const FingerJoints& GetJoints(HandType hand) const { return hand == HandType::LeftHand ? _left : _right; }
    const HandMapping& GetHand(HandType hand) const { return hand == HandType::LeftHand ? LeftHand : RightHand; }

    WristTrackingModeType WristTrackingMode = WristTrackingModeType::None;
    HandMapping LeftHand;
    HandMapping RightHand;

private:
    void Awake() override;
    void Update() override;

    std::span<const HandJointInfo> GetJointInfos(HandType hand);

    FingerJoints _left;
    FingerJoints _right;
    /// By HandType.
    std::array<std::array<HandJointInfo, kHandJointCount>, 2> _infos;
};

}  // namespace Kivra::Stage::SDK::Components
