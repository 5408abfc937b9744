/*
 * Records a node's local pose as keys and derives resampled or thinned copies of them. Sampling
 * goes through AddAndRemoveUnchanged, which merges still stretches as they arrive; Interpolate and
 * Reduce leave the curve alone and fill a new one from WithoutKeys, list by list, through the
 * static overloads. Keys must be added in ascending time, since nothing here sorts them and the
 * last one is taken for the end.
 */
#include "characters/takes/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "host/scene/component_extensions.h"
#include "host/scene/euler_angles.h"

namespace Kivra::Stage::SDK::Recorder {

using namespace Engine;

namespace {

constexpr Vec3 kHiddenPosition{0, 10000, 0};

// Takes what follows the last ": " in the root's name: "Skeleton Id: 7" gives "7". A root without
// one gives its whole name.
std::string ShortPathOf(Node& node) {
    const std::string& top = node.Root().Name();
    const std::size_t colon = top.rfind(": ");
    return top.substr(colon == std::string::npos ? 0 : colon + 2) + "/" + node.Name();
}

template <class T>
float EndOf(const std::vector<Keyframe<T>>& keys) {
    return keys.empty() ? 0 : keys.back().Time;
}

}  // namespace

template <class T>
Keyframe<T> AnimationCurve::Lerp(const Keyframe<T>& from, const Keyframe<T>& to, float t) {
    // Avoids a division by zero, also when Interpolate passes the same key twice.
    if (to.Time == from.Time) return from;
    return {t, Engine::Lerp(from.Value, to.Value, (t - from.Time) / (to.Time - from.Time))};
}

template <class T>
void AnimationCurve::Interpolate(const std::vector<Keyframe<T>>& input, std::vector<Keyframe<T>>& output,
                                 float frameRate) {
    // A last key at 1 s and a rate of 30 give 30 samples, the last at 29/30 s. An empty list ends
    // at 0, so the loop never indexes it.
    const float count = std::ceil(EndOf(input) * frameRate);
    // Checked before the loop, whose counter is an int and could not reach such a count.
    if (count >= static_cast<float>(std::numeric_limits<int>::max())) {
        throw std::out_of_range("The frame rate is too high.");
    }
    std::size_t prev = 0;
    std::size_t next = 0;
    // `next` moves on to the first key at or after t, taking `prev` along, and `prev` then steps
    // back to the last key not after t. With keys at 0, 1 and 2 s, t = 1.5 moves both to 2 and
    // then `prev` to 1. As t only grows, `next` never has to go back.
    for (int k = 0; static_cast<float>(k) < count; ++k) {
        const float t = static_cast<float>(k) / frameRate;
        while (t > input[next].Time && next + 1 < input.size()) prev = ++next;
        while (prev > 0 && t < input[prev].Time) --prev;
        output.push_back(Lerp(input[prev], input[next], t));
    }
}

template <class T>
void AnimationCurve::AddAndRemoveUnchanged(std::vector<Keyframe<T>>& input, const Keyframe<T>& keyframe) {
    const std::size_t count = input.size();
    // Equal values at 0, 1 and 2 s leave keys at 0 and 2, so a change at 3 s blends from 2 and not
    // from 0. The second last key stays put while the last is replaced, so a slow drift is
    // measured against the start of the run and ends it in time.
    if (count >= 2 && NearlyEqual(input[count - 1].Value, keyframe.Value) &&
        NearlyEqual(input[count - 2].Value, keyframe.Value)) {
        input.back() = keyframe;
    } else {
        input.push_back(keyframe);
    }
}

// The templates are defined in this file, so callers elsewhere can link only to the kinds
// instantiated here.
template Vector3Keyframe AnimationCurve::Lerp(const Vector3Keyframe&, const Vector3Keyframe&, float);
template QuaternionKeyframe AnimationCurve::Lerp(const QuaternionKeyframe&, const QuaternionKeyframe&, float);
template void AnimationCurve::Interpolate(const std::vector<Vector3Keyframe>&, std::vector<Vector3Keyframe>&, float);
template void AnimationCurve::Interpolate(const std::vector<QuaternionKeyframe>&, std::vector<QuaternionKeyframe>&,
                                          float);
template void AnimationCurve::AddAndRemoveUnchanged(std::vector<Vector3Keyframe>&, const Vector3Keyframe&);
template void AnimationCurve::AddAndRemoveUnchanged(std::vector<QuaternionKeyframe>&, const QuaternionKeyframe&);

void AnimationCurve::Reduce(std::span<const Vector3Keyframe> input, std::vector<Vector3Keyframe>& output) {
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Compares neighbours in the input, not in the output, so the last key of a run survives:
        // A, A, A, B keeps the first, third and fourth.
        const bool isInsideRun = i > 0 && i + 1 < input.size() && NearlyEqual(input[i].Value, input[i + 1].Value) &&
                                 NearlyEqual(input[i].Value, input[i - 1].Value);
        if (!isInsideRun) output.push_back(input[i]);
    }
    // A list that never changes is down to its first and last key here, given an output that began
    // empty, as in Reduce() const.
    if (!input.empty() && output.size() == 2 && NearlyEqual(output[0].Value, output[1].Value)) output.pop_back();
}

void AnimationCurve::Reduce(std::span<const QuaternionKeyframe> input, std::vector<QuaternionKeyframe>& output) {
    // first(1) below needs at least one key, and all_of is true of an empty list.
    if (input.empty()) return;
    const auto isLikeFirst = [&](const QuaternionKeyframe& key) { return NearlyEqual(key.Value, input[0].Value); };
    if (std::ranges::all_of(input, isLikeFirst)) input = input.first(1);
    output.insert(output.end(), input.begin(), input.end());
}

std::vector<Vector3Keyframe> AnimationCurve::GetEulerRotations(std::span<const QuaternionKeyframe> rotations) {
    std::vector<Vector3Keyframe> angles;
    for (const auto& [time, rotation] : rotations) angles.push_back({time, ToEuler(rotation)});
    return angles;
}

std::vector<Vector3Keyframe> AnimationCurve::GetEulerFilteredRotations(std::span<const QuaternionKeyframe> rotations) {
    std::vector<Vector3Keyframe> angles = GetEulerRotations(rotations);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        // Compares with the neighbour already filtered, so a turn added to one key carries on to
        // those after it. This needs ascending order.
        angles[i].Value = i == 0 ? EulerFilter(angles[i].Value) : EulerFilter(angles[i].Value, angles[i - 1].Value);
    }
    return angles;
}

// The paths are taken now, and do not follow a later renaming or move of the node.
AnimationCurve::AnimationCurve(Node& t) : FullPath(GetFullPath(t)), ShortPath(ShortPathOf(t)), Transform(t) {}

float AnimationCurve::Duration() const {
    // The lists can end apart, as CreateRotationKeyframe extends the rotations alone.
    return std::max({EndOf(LocalPositions), EndOf(LocalRotations), EndOf(LocalScale)});
}

void AnimationCurve::CreateKeyframe(float time) {
    const Node& node = *Transform;
    const bool isShown = node.IsActiveInHierarchy();
    AddAndRemoveUnchanged(LocalPositions, {time, isShown ? node.LocalPosition() : kHiddenPosition});
    // The rotation is recorded as it is even while the node is hidden.
    AddAndRemoveUnchanged(LocalRotations, {time, node.LocalRotation()});
    AddAndRemoveUnchanged(LocalScale, {time, isShown ? node.LocalScale() : kZero});
}

QuaternionKeyframe AnimationCurve::CreateRotationKeyframe(float time) {
    // Returns a copy. A later CreateKeyframe may still replace the stored key if the rotation has
    // not changed.
    return LocalRotations.emplace_back(QuaternionKeyframe{time, Transform->LocalRotation()});
}

AnimationCurve AnimationCurve::Interpolate(float frameRate) const {
    AnimationCurve curve = WithoutKeys();
    Interpolate(LocalPositions, curve.LocalPositions, frameRate);
    Interpolate(LocalRotations, curve.LocalRotations, frameRate);
    Interpolate(LocalScale, curve.LocalScale, frameRate);
    return curve;
}

AnimationCurve AnimationCurve::Reduce() const {
    AnimationCurve curve = WithoutKeys();
    Reduce(LocalPositions, curve.LocalPositions);
    Reduce(LocalRotations, curve.LocalRotations);
    Reduce(LocalScale, curve.LocalScale);
    return curve;
}

Vec3 AnimationCurve::GetMedianScale() const {
    if (LocalScale.empty()) return kOne;
    // A copy, because nth_element reorders the keys. Of four, index 2 is taken. Keys count alike
    // however long they hold, so a merged run weighs no more than its two ends.
    std::vector<Vector3Keyframe> keys = LocalScale;
    const auto middle = keys.begin() + std::ssize(keys) / 2;
    std::ranges::nth_element(keys, middle, {}, [](const Vector3Keyframe& key) { return LengthSquared(key.Value); });
    return middle->Value;
}

AnimationCurve AnimationCurve::WithoutKeys() const {
    // Uses the private constructor, as the public one reads the paths from a living node.
    AnimationCurve curve;
    curve.FullPath = FullPath;
    curve.ShortPath = ShortPath;
    curve.Transform = Transform;
    return curve;
}

}  // namespace Kivra::Stage::SDK::Recorder
