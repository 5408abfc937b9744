/*
 * Fills a take from two sources at once and keeps the list of takes. StartRecording puts a new
 * take in the list, raises the flag, then subscribes to the skeleton frames and starts the Sample
 * routine, which keys the scene once per engine frame. Both sources hold the take itself and not
 * _currentAnimation. Each way of ending a take goes through SetIsRecording(false), which shuts
 * both down. Listeners run in the middle of these steps and may call back into the manager.
 */
#include "characters/takes/recorder_manager.h"

#include <fmt/chrono.h>

#include <ctime>
#include <stdexcept>

#include "characters/consumer/skeleton_consumer.h"
#include "characters/objects/object_transform_consumer.h"
#include "engine/core/log.h"
#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK::Recorder {

using namespace Engine;

namespace {

void KeepInactivePersons() {
    const auto consumer = SkeletonConsumer::Instance();
    if (!consumer || !consumer->DestroyInactivePersons) return;
    consumer->DestroyInactivePersons = false;
    Log::Info(
        "RecorderManager has disable destruction of inactive person in SkeletonConsumer. i.e. set "
        "SkeletonConsumer.DestroyInactivePersons to false");
}

/// A node that was destroyed from outside is passed over.
void SampleNode(Animation& take, const Ref<Node>& node, float time) {
    if (!node) return;
    AnimationCurve& curve = take.GetOrAddCurve(*node);
    // A node first seen 5 seconds into the take gets a key at 0 as well as one at 5, so its curve
    // also begins at the start of the take.
    if (curve.IsEmpty()) curve.CreateKeyframe(0);
    curve.CreateKeyframe(time);
}

void SampleScene(Animation& take, float time) {
    // Set with each sample, so the duration is right whenever the routine is stopped.
    take.Duration = time;
    if (const auto skeletons = SkeletonConsumer::Instance()) {
        for (const auto& person : skeletons->Persons()) {
            for (const Ref<Node>& bone : person->Bones()) SampleNode(take, bone, time);
        }
    }
    if (const auto objects = ObjectTransformConsumer::Instance()) {
        for (const auto& [id, info] : objects->ObjectInfoById()) SampleNode(take, info.SceneNode, time);
    }
}

}  // namespace

void RecorderManager::Describe(Members& members) {
    members.Property("IsRecording", &RecorderManager::IsRecording, &RecorderManager::SetIsRecording);
    members.Property("AnimationCount", &RecorderManager::AnimationCount);
}

// Setting the value it already has does nothing and raises no event. On lowering, both sources are
// shut down before the listeners hear of it, so a listener that starts the next take does not have
// its new sources cancelled here.
void RecorderManager::SetIsRecording(bool recording) {
    if (recording == _isRecording) return;
    _isRecording = recording;
    if (!recording) {
        StopRoutine(_sampling);
        _frames.Cancel();
    }
    IsRecordingChanged.Raise();
}

void RecorderManager::StartRecording(std::optional<std::string> name) {
    if (_isRecording) return Engine::Log::Error("Cannot start new recording session while in recording mode.");
    KeepInactivePersons();

    const auto take = std::make_shared<Animation>(
        name ? *name : fmt::format("untitled-{:%Y-%m-%d_%H-%M-%S}", fmt::localtime(std::time(nullptr))));
    _currentAnimation = take;
    _animations.push_back(take);
    // If a listener starts a take of its own here, the call below finds the flag already up, and
    // the comparison with _currentAnimation then keeps this outer call from starting a second pair
    // of sources.
    AnimationListChanged.Raise();
    SetIsRecording(true);
    // A listener may have ended the take already.
    if (!_isRecording || _currentAnimation != take) return;

    if (const auto consumer = SkeletonConsumer::Instance()) {
        // The frame is copied, so the take does not depend on the consumer's object after the
        // callback.
        _frames = consumer->OnSkeletonReceived.Subscribe(
            [take](const Skeleton& frame) { take->Skeletons.push_back(std::make_shared<Skeleton>(frame)); });
    }
    _sampling = StartRoutine(Sample(take));
}

void RecorderManager::StopRecording() {
    if (!_isRecording) return Engine::Log::Error("Cannot stop recording session while NOT in recording mode.");
    SetIsRecording(false);
}

std::shared_ptr<Animation> RecorderManager::AddFileRecording(std::string name, Playback::Timeline keyframes) {
    if (keyframes.empty()) throw std::out_of_range("A take needs at least one keyframe.");
    auto take = std::make_shared<Animation>(std::move(name));
    // Read before the next line moves the keyframes away.
    take->Duration = keyframes.back().delta_time;
    take->PlaybackKeyeframes = std::make_shared<Playback::Timeline>(std::move(keyframes));
    _animations.push_back(take);
    AnimationListChanged.Raise();
    return take;
}

// A copy on purpose: a caller may hand in an element of _animations, which the erase shifts.
// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy keeps the take apart from the list
void RecorderManager::Delete(std::shared_ptr<Animation> anim) {
    // Deleting another take leaves the running one alone. The stop comes before the erase, so
    // listeners to IsRecordingChanged still find the take in the list.
    if (anim == _currentAnimation) SetIsRecording(false);
    std::erase(_animations, anim);
    AnimationListChanged.Raise();
}

void RecorderManager::Clear() {
    SetIsRecording(false);
    _animations.clear();
    AnimationListChanged.Raise();
}

// Has no end of its own: SetIsRecording stops it through _sampling. Times count from the routine's
// first run.
Routine RecorderManager::Sample(std::shared_ptr<Animation> take) {
    const double start = Time().Now;
    while (true) {
        SampleScene(*take, static_cast<float>(Time().Now - start));
        co_await EndOfFrame{};
    }
}

}  // namespace Kivra::Stage::SDK::Recorder
