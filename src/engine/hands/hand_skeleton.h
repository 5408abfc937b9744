#pragma once

#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/hands/tracked_hand.h"

namespace Kivra::Engine {

enum class SkeletonType { HandLeft, HandRight };

struct HandBone {
    HandJoint Id;
    Ref<Node> Transform;
};

/// A node for every joint of the TrackedHand on its node, to hang things on. They are made when the hand is first seen,
/// under a child "Bones", which is active only while the hand is seen. Add it after the TrackedHand.
class HandSkeleton final : public Component {
public:
    SkeletonType Type() const;
    /// In the order of HandJoint; none at first.
    std::span<const HandBone> Bones() const { return _bones; }

    /// Once, when the bones have been made and posed.
    Event<> BonesCreated;

private:
    void Awake() override { _hand = GetNode().GetComponent<TrackedHand>(); }
    void Update() override;

    void CreateBones();

    Ref<TrackedHand> _hand;
    Ref<Node> _root;
    std::vector<HandBone> _bones;
};

}  // namespace Kivra::Engine
