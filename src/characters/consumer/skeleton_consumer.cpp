// Start-up, the path of a frame, and the work of every update.

#include "characters/consumer/skeleton_consumer.h"

#include <fmt/format.h>

#include <algorithm>

#include "characters/consumer/birth.h"
#include "characters/consumer/headset_data.h"
#include "characters/rig/components/joint_gizmo.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "host/platform/platform_type.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

/// A faulty source sends such frames for as long as it runs.
constexpr double kSecondsBetweenShortFrameWarnings = 60;

/// Whatever follows the hands is no joint of ours, and would only be drawn, a sphere for each.
int JointCountOf(const Skeleton& skeleton) {
    // The division drops an incomplete joint at the end: 305 bytes at 12 bytes a joint count as
    // 25.
    return static_cast<int>(std::min<std::size_t>(skeleton.RawPositions.size() / sizeof(Vec3), Joints::CountWithHands));
}

}  // namespace

void SkeletonConsumer::Start() { StartRoutine(StartUp()); }

bool SkeletonConsumer::ValidateCharacters() {
    SetEnabled(!CharacterBlueprints.empty());
    if (CharacterBlueprints.empty()) {
        Engine::Log::Info("SkeletonConsumer cannot start. No character blueprints were set!");
        return false;
    }
    _defaultCharacterBlueprint = CharacterBlueprints.front();
    return true;
}

Routine SkeletonConsumer::StartUp() {
    if (!ValidateCharacters()) co_return;

    // By then the host has worked out what it is running on.
    co_await NextFrame{};
    // This is looked at once, after the start, so a setting that is switched off later stays off.
    if (IsHeadset(ScenePlatform()) && !SendActivePersonHands) {
        Engine::Log::Warning("SkeletonConsumer: SendActivePersonHands field is inactive in headset");
        Engine::Log::Info("SkeletonConsumer: enabling SendActivePersonHands");
        SendActivePersonHands = true;
    }
}

void SkeletonConsumer::OnDestroy() {
    // The table destroys the models, but the wearer is held by a share of its own, which has to go
    // as well. Clearing it directly, not through SetActivePerson, raises no change events.
    ClearPeople();
    _activePerson = nullptr;
}

void SkeletonConsumer::OnSkeleton(const SkeletonEventArgs& e) {
    RunGuarded([&] {
        OnVelmoSkeletonReceived.Raise(e);
        // This setting stops only the frames that come through this overload. Those given straight
        // to the other one still count, so a replay can run while live frames are ignored.
        if (!IgnoreIncomingSkeleton) OnSkeleton(e.Skeleton);
    });
}

void SkeletonConsumer::OnSkeleton(const Skeleton& skeleton) {
    OnSkeletonReceived.Raise(skeleton);
    if (!IsAccepted(skeleton)) return;

    const FrameSpace space(*this);
    // The buffer is reused from frame to frame. CreatePerson reads it by way of
    // FindOrCreatePerson, so it must hold this frame's joints before that call.
    _positions.resize(JointCountOf(skeleton));
    space.Place(skeleton.RawPositions, _positions);
    // The index relies on IsAccepted having turned away short frames. A frame outside the bounds
    // neither counts towards a birth nor refreshes a known person, who then ages as if silent.
    if (IgnoreOutOfBounds && !ActiveBounds.Contains(_positions[Joints::MidHip])) return;

    const std::shared_ptr<Person> person = FindOrCreatePerson(skeleton);
    if (!person) return;
    person->Update(_positions);
    // The frame is stored only once Update has succeeded. A person whose first Update throws is
    // left without one, which makes FindOrCreatePerson start it over. The controllers come last,
    // so malformed ones cost neither the joints nor the frame.
    person->LastSkeleton = skeleton;
    person->SetActive(true);
    UpdateControllerInfo(skeleton, *person, space);
}

bool SkeletonConsumer::IsAccepted(const Skeleton& skeleton) {
    // Without updates, as on an inactive node, persons would be born and neither posed nor ever removed.
    if (!IsRunning() || !UpdateSkeleton || (IgnoreUntitledSkeletonds && ParseInt(skeleton.Id))) return false;
    if (JointCountOf(skeleton) >= Joints::CountWithoutHands) return true;

    // One clock serves all skeletons: after a warning at 10 s the next comes at 70 s at the
    // earliest, whichever skeleton is short by then.
    if (Time().Now >= _nextShortFrameWarning) {
        _nextShortFrameWarning = Time().Now + kSecondsBetweenShortFrameWarnings;
        Engine::Log::Warning(
            fmt::format("SkeletonConsumer: dropping frames of fewer than {} joints. Skeleton {} has {}.",
                        Joints::CountWithoutHands, skeleton.Id, JointCountOf(skeleton)));
    }
    return false;
}

std::shared_ptr<Person> SkeletonConsumer::FindOrCreatePerson(const Skeleton& skeleton) {
    if (auto known = _persons.Find(skeleton.Id)) {
        const auto& last = known->LastSkeleton;
        // A person is kept only while it has its model and its frames go on naming the same
        // blueprint. Otherwise it is removed, and this frame is the first that counts towards its
        // next birth.
        if (known->Model() && last && last->CharacterBlueprint == skeleton.CharacterBlueprint) return known;
        ResetCharacter(skeleton.Id);
    }
    if (!_persons.CountTowardsBirth(skeleton.Id, MinSkeletonUpdateBeforeBirth)) return nullptr;

    const Ref<KivraCharacter> named = FindBlueprintFor(skeleton, CharacterBlueprints, *this);
    auto person = CreatePerson(skeleton.Id, named ? *named : *_defaultCharacterBlueprint, _positions, *this);
    // The person is added only after CreatePerson has returned, so a birth that throws leaves
    // nothing in the table. Its count is already spent, and the id has to earn the birth again.
    _persons.Add(person);
    return person;
}

void SkeletonConsumer::UpdateControllerInfo(const Skeleton& skeleton, Person& person, const FrameSpace& space) const {
    // For the wearer this device's own current report replaces the one in the frame. For anybody
    // else, a frame without a report leaves the controllers as they were.
    auto report = person.IsActivePerson() ? GetControllerInfo(&person, space) : skeleton.MultiControllerInfo;
    if (report) PlaceControllers(*person.Character(), std::move(report), space);
}

void SkeletonConsumer::Update() {
    // Removal comes first, because ApplyVisibility uses the model without checking for it.
    RemoveInactivePersons();
    _persons.ForEach([this](Person& person) {
        ApplyVisibility(person);
        ApplyAutoScale(person);
    });
    _persons.DecayBirths();
    UpdateBounds();
}

void SkeletonConsumer::RemoveInactivePersons() {
    // Everybody ages before anyone is judged, so the silence compared below includes this update.
    for (const auto& person : Persons()) person->Age(Time().Delta);
    // While UpdateSkeleton is off no frame is accepted and everybody would seem silent, so only
    // persons without a model are removed then.
    const bool removesSilent = UpdateSkeleton && DestroyInactivePersons;
    _persons.RemoveIf([&](const Person& person) {
        return !person.Model() || (removesSilent && person.TimeFromLastUpdate() > InactivePersonMaxSeconds);
    });
}

void SkeletonConsumer::ApplyVisibility(Person& person) const {
    // Hiding is undone by the person's next accepted frame, in OnSkeleton.
    if (UpdateSkeleton && person.TimeFromLastUpdate() > HidePersonMaxSeconds && person.Model()->IsActiveInHierarchy()) {
        person.SetActive(false);
    }
    if (const Ref<JointGizmo>& root = person.JointGizmos().front()) {
        root->Size = JointSize;
        root->Color = JointColor;
    }
    // The renderers of a hidden model are out of reach, so it catches up when it is back.
    if (person.IsModelVisible() != ShowModel && person.Model()->IsActiveInHierarchy()) {
        person.SetModelVisiblity(ShowModel);
    }
    if (person.IsSkeletonVisible() != ShowSkeleton) person.SetSkeletonVisible(ShowSkeleton);
}

void SkeletonConsumer::ApplyAutoScale(Person& person) const {
    const SDK::AutoScaleMode own = person.AutoScaleModeOverride();
    // A person's own mode goes before the consumer's. Disabled as an override means that there is
    // none, so it falls back to the consumer's mode and does not switch scaling off.
    const SDK::AutoScaleMode mode = own != SDK::AutoScaleMode::Disabled ? own : AutoScaleMode;
    if (mode != SDK::AutoScaleMode::Disabled) {
        person.ApplyAutoScale(mode);
    } else if (person.IsAutoScaled()) {
        person.ResetScale();
    }
}

void SkeletonConsumer::UpdateBounds() const {
    if (!BoundsGO) return;
    BoundsGO->SetActive(ShowBounds);
    // A hidden box is not moved; it catches up in the same update that shows it again.
    if (!ShowBounds) return;
    BoundsGO->SetPosition(ActiveBounds.Center);
    BoundsGO->SetLocalScale(ActiveBounds.Size());
}

}  // namespace Kivra::Stage::SDK
