#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace Kivra::Stage::SDK::Recorder {

template <class T>
struct Keyframe {
    /// Seconds from the start of the take.
    float Time;
    T Value;
};
using Vector3Keyframe = Keyframe<Engine::Vec3>;
using QuaternionKeyframe = Keyframe<Engine::Quat>;

/// One node's local pose over time, as three lists of keys in ascending time that need not be of one length. It
/// outlives the node; only sampling needs that. Main thread only.
class AnimationCurve {
public:
    explicit AnimationCurve(Engine::Node& t);

    bool IsEmpty() const { return LocalPositions.empty() && LocalRotations.empty() && LocalScale.empty(); }
    /// The time of the last key; 0 without any.
    float Duration() const;

    /// Samples the node. One that is not active in the scene is recorded 10 km up and scaled to nothing.
    void CreateKeyframe(float time);
    /// Samples the rotation alone, and never merges it.
    QuaternionKeyframe CreateRotationKeyframe(float time);

    AnimationCurve Interpolate(float frameRate) const;
    AnimationCurve Reduce() const;
    /// By length; of two in the middle, the longer. No scaling when there are no keys.
    Engine::Vec3 GetMedianScale() const;
    std::vector<Vector3Keyframe> GetEulerFilteredRotations() const { return GetEulerFilteredRotations(LocalRotations); }

    // On lists, of either kind where there is a `T`. Values are compared by NearlyEqual, and outputs appended to.

    /// `from` itself when the two are at one time. Outside their times, the value of the nearer one.
    template <class T>
    static Keyframe<T> Lerp(const Keyframe<T>& from, const Keyframe<T>& to, float t);
    /// Samples from 0 up to, but not at, the last key. Those before the first key are that key, with its own time.
    /// Throws std::out_of_range when that makes more samples than can be counted.
    template <class T>
    static void Interpolate(const std::vector<Keyframe<T>>& input, std::vector<Keyframe<T>>& output, float frameRate);
    /// Appends, keeping only the first and the last key of a run of equal values.
    template <class T>
    static void AddAndRemoveUnchanged(std::vector<Keyframe<T>>& input, const Keyframe<T>& keyframe);
    /// Drops the inner keys of every run of equal values, and all but the first of a list that never changes.
    static void Reduce(std::span<const Vector3Keyframe> input, std::vector<Vector3Keyframe>& output);
    /// Drops all but the first of a list that never changes, and nothing otherwise.
    static void Reduce(std::span<const QuaternionKeyframe> input, std::vector<QuaternionKeyframe>& output);
    /// Degrees from 0 to 360.
    static std::vector<Vector3Keyframe> GetEulerRotations(std::span<const QuaternionKeyframe> rotations);
    /// Degrees that start between -180 and 180, each brought a turn nearer to the one before where that helps.
    static std::vector<Vector3Keyframe> GetEulerFilteredRotations(std::span<const QuaternionKeyframe> rotations);

    /// Such as "/Skeleton Id: 7/Hips/Spine".
    std::string FullPath;
    /// Such as "7/Spine".
    std::string ShortPath;
    Engine::Ref<Engine::Node> Transform;
    std::vector<Vector3Keyframe> LocalPositions;
    std::vector<QuaternionKeyframe> LocalRotations;
    std::vector<Vector3Keyframe> LocalScale;

private:
    AnimationCurve() = default;
    AnimationCurve WithoutKeys() const;
};

}  // namespace Kivra::Stage::SDK::Recorder
