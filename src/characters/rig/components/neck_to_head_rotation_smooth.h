#pragma once

#include "engine/scene/node.h"

namespace Kivra::Stage::SDK {

/// On a neck whose first child is the head: shares a turn of the head out between the two.
class NeckToHeadRotationSmooth : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// Splits what neck and head together have turned since the component woke. Nothing happens without a head.
    void UpdateRotations();

    /// From 0 to 1: the neck's share.
    float Ratio = 0.5f;

private:
    // Not Start: a new person is posed before its first frame, and that pose is not the one to measure from.
    void Awake() override;

    Engine::Ref<Engine::Node> _head;
    Engine::Quat _initNeckRot = Engine::kNoRotation;
    Engine::Quat _initHeadRot = Engine::kNoRotation;
};

}  // namespace Kivra::Stage::SDK
