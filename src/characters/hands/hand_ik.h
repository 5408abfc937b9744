#pragma once

#include "host/hands/hand_bones.h"

namespace Kivra::Stage::SDK {

/// Every frame, lays the left hand of one humanoid on that of another, finger by finger. It waits until both are set.
class HandIK : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// False while Source or Target is missing.
    bool Initialize();

    Engine::Ref<Engine::HumanoidBoneMap> Source;
    Engine::Ref<Engine::HumanoidBoneMap> Target;

private:
    void Update() override;

    bool _initialized = false;
    /// The target's wrist bone within the frame of its palm.
    Engine::Quat _initWristRotation = Engine::kNoRotation;
    FingerJoints _source;
    FingerJoints _target;
};

}  // namespace Kivra::Stage::SDK
