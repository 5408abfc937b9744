#pragma once

#include <random>

#include "app/motion/human_pose.h"

namespace Kivra::App {

/// After this long, Dancing is back where it began.
inline constexpr float kDanceSeconds = 8;

/// A smooth, endless dance on the spot that bends every joint, never alike on both sides.
HumanPose Dancing(float seconds);

/// Anything that a gymnast could hold, any way up. Limbs are often exactly straight, over-stretched or fully folded.
HumanPose RandomPose(std::mt19937& random);

/// From a child to a tall adult.
Physique RandomPhysique(std::mt19937& random);

}  // namespace Kivra::App
