#pragma once

#include <array>
#include <deque>
#include <optional>
#include <span>

#include "characters/joints/skeleton_data.h"
#include "characters/rig/solver/joint_info.h"
#include "characters/rig/solver/transform_info.h"

namespace Kivra::Stage::SDK {

/// The rig solver: poses a humanoid from tracked joint positions, down to the lower arms and the feet.
///
/// The trunk, the head, and the upper arms and legs follow body frames, which give them their twist. The other bones,
/// and a limb whose frame cannot be trusted, are only aimed at their next joint. A bone whose joints are not finite,
/// or span no frame, keeps its pose. Solving allocates nothing.
class SkeletonInfo {
public:
    /// The model must stand in its bind pose. `ts` are its bones, parents first; `bindPose` their world matrices;
    /// `hierarchy` the index of each one's parent; `keypoints` the index of each keypoint's bone. -1 is none.
    SkeletonInfo(std::span<const Engine::Ref<Engine::Node>> ts, std::span<const Engine::Mat4> bindPose,
                 std::span<const int> hierarchy, std::span<const int> keypoints);

    /// Throws std::bad_optional_access for a keypoint without a bone.
    const JointInfo& operator[](Keypoints key) const { return JointInfos.at(static_cast<std::size_t>(key)).value(); }

    /// Calibrates against the bind positions of the bones, and adds the hips' pivot to the model. Once, before Solve.
    void Initialize(const SkeletonData& skeleton);

    /// Throws NullReferenceError when a bone has been destroyed.
    void Solve(const SkeletonData& skeleton);

    /// How far beyond the ankle, along the shin, lies the point from which the foot is aimed at the toe. Metres.
    float GetFeetOffset(Keypoints kneeKp, Keypoints ankleKp, Keypoints toeKp) const;

    /// The bind pose, apart from the scene; one for each bone.
    std::deque<TransformInfo> TransformInfos;
    /// By keypoint.
    std::array<std::optional<JointInfo>, KeypointsHelper::AllKeypoints.size()> JointInfos;
    /// The upper arms and legs start at their tracked joints, instead of where the model's build puts them.
    bool MoveLimbs = false;

private:
    void Calibrate(Keypoints key, const Engine::Quat& bindFrame);
    void AddHipsPivot(const SkeletonData& skeleton);

    void SolveHips(const BodyFrame& frame, const Engine::Vec3& midHip);
    void SolveArm(const SkeletonData& skeleton, const Engine::Vec3& hipsForward, Keypoints shoulder, Keypoints elbow,
                  Keypoints wrist);
    void SolveLeg(const SkeletonData& skeleton, const Engine::Vec3& hipsForward, Keypoints hip, Keypoints knee,
                  Keypoints ankle, Keypoints toe);
    /// `frame` is not valid where it is not to be followed.
    void SolveLimb(const SkeletonData& skeleton, const BodyFrame& frame, Keypoints top, Keypoints middle,
                   Keypoints bottom);
    void ReattachLimb(Keypoints top);

    /// Stands midway between the hip joints and turns with them. Its child marks where that leaves the hips bone.
    std::optional<JointInfo> _tmpHipsRoot;
};

}  // namespace Kivra::Stage::SDK
