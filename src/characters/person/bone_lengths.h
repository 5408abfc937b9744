#pragma once

#include <array>

#include "characters/joints/joints.h"

namespace Kivra::Stage::SDK {

struct CharacterBones;

/// A character's build in terms of the tracked skeleton, in world metres at the time of measuring.
struct BoneLengths {
    /// Measures the torso and the limbs, and leaves the hands' entries as they are.
    void MeasureBody(const CharacterBones& bones);

    /// The length of the segment that ends at each joint. A shoulder's starts between the hips. Zero for the joints
    /// that end no bone: those of the head, the heels and the small toes.
    std::array<float, Joints::CountWithHands> To{};
    /// How far the toes lie above the ankle; negative for a standing foot.
    float FeetYOffset = 0;
};

}  // namespace Kivra::Stage::SDK
