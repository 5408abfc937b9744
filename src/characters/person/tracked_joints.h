#pragma once

#include <array>
#include <span>
#include <vector>

#include "characters/person/bone_lengths.h"
#include "engine/math/math.h"

namespace Kivra::Stage::SDK {

struct ConsumerSettings;

inline constexpr int kJointsPerHand = Joints::LeftWrist - Joints::RightWrist;

/// The joints of one hand as offsets from its wrist, along the world's axes, in the skeleton's order.
using HandShape = std::array<Engine::Vec3, kJointsPerHand>;

/// One person's joints from frame to frame, in the world: as they were tracked, and rebuilt so that every segment
/// keeps its tracked direction but has the character's length. Allocates only when the number of joints changes.
class TrackedJoints {
public:
    /// Takes a frame. Throws std::invalid_argument for one of fewer than 25 joints.
    void Update(std::span<const Engine::Vec3> frame, const BoneLengths& lengths, const ConsumerSettings& settings);

    /// The last frame, pushed ahead by the prediction when that is on. Whatever was not finite in it still is not.
    std::span<const Engine::Vec3> Raw() const { return _raw; }

    /// Always finite: a coordinate that is not keeps its previous value. Heels and small toes stay where they were
    /// first seen.
    std::span<const Engine::Vec3> Rebuilt() const { return _rebuilt; }

    /// The rebuilt right and left hand; none unless the last frame had both. These keep their shape below the ground,
    /// and a joint that cannot be placed is not finite, so that its bone can be left alone.
    std::span<const HandShape> Hands() const { return {_hands.data(), _hasHands ? _hands.size() : 0}; }

private:
    void Restart(std::span<const Engine::Vec3> frame);
    void RebuildBody(const BoneLengths& lengths, const ConsumerSettings& settings);
    void RebuildHands(const BoneLengths& lengths, const ConsumerSettings& settings, bool isFirstFrame);
    void Settle(const ConsumerSettings& settings);
    void Predict(float weight);

    std::vector<Engine::Vec3> _raw;
    std::vector<Engine::Vec3> _rebuilt;
    std::vector<Engine::Vec3> _previous;
    /// The running average of the gap between each new joint and the previous rebuilt one.
    std::vector<Engine::Vec3> _momentum;
    std::array<HandShape, 2> _hands{};
    bool _hasHands = false;
};

}  // namespace Kivra::Stage::SDK
