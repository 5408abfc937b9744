/*
 * Reads positions out of a tracked hand, on request only if its confidence suffices.
 */
#include "host/hands/hand_joints.h"

namespace Kivra::Stage::SDK {

bool HasConfidentPositions(std::span<const HandJointInfo> joints, float minimumConfidence) {
    // The empty test must come first, as front() needs an element. The first joint is the wrist,
    // and a confidence equal to the minimum passes.
    return !joints.empty() && minimumConfidence <= joints.front().Confidence;
}

std::vector<Engine::Vec3> GetPositions(std::span<const HandJointInfo> joints) {
    std::vector<Engine::Vec3> positions;
    positions.reserve(joints.size());
    for (const HandJointInfo& joint : joints) positions.push_back(joint.Position);
    return positions;
}

std::vector<Engine::Vec3> GetConfidentPositions(std::span<const HandJointInfo> joints, float minimumConfidence) {
    return HasConfidentPositions(joints, minimumConfidence) ? GetPositions(joints) : std::vector<Engine::Vec3>();
}

}  // namespace Kivra::Stage::SDK
