// The late update: posing, the wearer, and the up-link.

#include <fmt/format.h>

#include "characters/consumer/headset_data.h"
#include "characters/consumer/skeleton_consumer.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "host/entry/service_container.h"
#include "host/entry/service_manager.h"
#include "host/platform/hands_adapter.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

/// The person whose head is nearest to `point`, and nearer than `limit`. The first of several equally near.
std::shared_ptr<Person> NearestPerson(std::span<const std::shared_ptr<Person>> persons, const Vec3& point,
                                      float limit) {
    std::shared_ptr<Person> nearest;
    for (const auto& person : persons) {
        if (!person->HeadJoint()) continue;
        const float distance = glm::distance(person->HeadJoint()->Position(), point);
        // The limit shrinks to the best distance so far: from 0.5, heads at 0.4, 0.3 and 0.3 bring
        // it to 0.4 and then 0.3, and the third no longer passes.
        if (distance < limit) {
            limit = distance;
            nearest = person;
        }
    }
    return nearest;
}

PlatformType HostPlatform() {
    const auto host = ServiceManager::Instance();
    // Without a host this counts as a desktop, so CanBeWorn answers false before it reaches the
    // instance that it uses unchecked.
    return host ? host->Platform : PlatformType::PC;
}

/// Nobody wears a desktop or the dedicated server.
bool CanBeWorn() { return HostPlatform() != PlatformType::PC && !ServiceManager::Instance()->IsDedicatedGameServer; }

std::string IdOf(const std::shared_ptr<Person>& person) { return person ? person->Id() : "null"; }

/// Only a person whose first frame failed half-way has none, and only until its next frame makes it anew.
void ReportMissingFrame(const Person& person) {
    Engine::Log::Error(
        fmt::format("Failed in ApplyHeadRotationWristPositionAndFingerRotations. Person: {} does not have a skeleton",
                    person.Id()));
}

}  // namespace

void SkeletonConsumer::LateUpdate() {
    UpdatePersonIk();
    // Still the previous frame's wearer: the choice needs the heads where this frame has put them.
    PoseWearerHands();
    UpdateActivePerson();
    // The head is turned after the choice, so a new wearer follows the camera in this same frame,
    // while its hands wait for the next late update.
    PoseWearerHead();

    const FrameSpace space(*this);
    _persons.ForEach([&](Person& person) {
        if (!person.LastSkeleton) return ReportMissingFrame(person);
        // The wearer is left out because its frames bring back the hands and head that went up
        // earlier, and they would overwrite the pose just taken from this device.
        if (!person.IsActivePerson()) ApplyHeadRotationWristPositionAndFingerRotations(person, space);
    });
    // The up-link comes after all posing, so it carries the hands and head of this frame.
    SendUpLink(space);

    if (ShowSkeletonGizmo) _overlay.DrawSkeletonGizmos(GetScene(), Persons(), *this);
    if (ShowControllers) _overlay.DrawControllers(GetScene(), Persons(), *this);
}

void SkeletonConsumer::UpdatePersonIk() {
    // Update removes such persons too, but a model can be destroyed between the two, and this step
    // can also be called on its own.
    _persons.RemoveIf([](const Person& person) { return !person.Model(); });
    _persons.ForEach([this](Person& person) {
        ApplyAutoScale(person);
        person.LateUpdate();
    });
}

void SkeletonConsumer::PoseWearerHands() {
    // The wearer may have been removed from the table since it was chosen. The share held here
    // keeps the person alive, but not its model.
    if (!_activePerson || !_activePerson->Model()) return;
    _persons.Guard(*_activePerson, [this](Person& wearer) {
        if (_handsAdapterOverride) return SetHandsFromAdapter(wearer, *_handsAdapterOverride, *this);
        SetHandsFromAdapter(wearer, *HandsAdapterFactory::GetAdapter(), *this);
    });
}

void SkeletonConsumer::UpdateActivePerson() {
    // Without a main camera nobody can be nearest to it, so the wearer is given up, not kept from
    // the frame before.
    const Ref<Camera> camera = CanBeWorn() ? Camera::Main(GetScene()) : nullptr;
    SetActivePerson(camera ? NearestPerson(Persons(), camera->GetNode().Position(), MaxCameraDistanceThreshold)
                           : nullptr);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): kept alive across the listeners, which may remove persons
void SkeletonConsumer::SetActivePerson(std::shared_ptr<Person> person) {
    // Persons are compared as objects, not by id, so one born again under the same id counts as a
    // change and `_activeSkeleton` gets its new model.
    if (person == _activePerson) return;
    // The pointer, both flags and the model are all up to date before the first event, so
    // listeners see one consistent state. `previous` keeps the old wearer alive for the log line.
    const std::shared_ptr<Person> previous = std::exchange(_activePerson, person);
    if (previous) previous->_isActivePerson = false;
    if (person) person->_isActivePerson = true;
    _activeSkeleton = person ? person->Model() : nullptr;

    // Each event has its own guard, so a listener that throws costs neither the log line nor the
    // second event.
    RunGuarded([this] { OnActiveSkeletonChanged.Raise(); });
    Log(fmt::format("Active Person changed from {} to {}", IdOf(previous), IdOf(person)));
    RunGuarded([this] { OnActivePersonChanged.Raise(); });
}

void SkeletonConsumer::PoseWearerHead() {
    // Off a headset the camera turns the head only on request. The camera is used unchecked below,
    // which relies on UpdateActivePerson running just before: it leaves a wearer only where it has
    // found a main camera.
    if (!_activePerson || !(IsHeadset(HostPlatform()) || CopyHeadRotationFromCamera)) return;
    _persons.Guard(*_activePerson,
                   [this](Person& wearer) { wearer.SetHeadRotation(Camera::Main(GetScene())->GetNode().Rotation()); });
}

void SkeletonConsumer::SendUpLink(const FrameSpace& space) {
    const auto server = ServiceManager::Server();
    if (!server) return;
    ISkeletonProvider& provider = server->SkeletonProvider();
    if (SendActivePersonHands && _activePerson) {
        const std::string choice = _activeCharacterBlueprint ? _activeCharacterBlueprint->GetNode().Name() : "";
        // The guard keeps a failure with the hands from holding up the controllers below.
        _persons.Guard(*_activePerson,
                       [&](Person& wearer) { SendHands(provider, wearer, space, server->DeviceId(), choice); });
    }
    // The controllers go up with every late update that has a server, whether or not hands are
    // sent; without a wearer the report only says so.
    provider.SendControllerInfo(*GetControllerInfo(_activePerson.get(), space));
}

}  // namespace Kivra::Stage::SDK
