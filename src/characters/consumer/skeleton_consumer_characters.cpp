// The choice of characters, and the questions about persons.

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "characters/consumer/skeleton_consumer.h"
#include "characters/joints/utils.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "host/scene/transform_extensions.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

/// How high an ankle is above the floor.
constexpr float kAnkleHeight = 0.025f;

// The list is in order of birth, so among several matches the oldest person is found. The result
// is a share, which stays valid when the list changes.
template <class Predicate>
std::shared_ptr<Person> FirstOf(const std::vector<std::shared_ptr<Person>>& persons, Predicate matches) {
    const auto found = std::ranges::find_if(persons, [&](const auto& person) { return matches(*person); });
    return found != persons.end() ? *found : nullptr;
}

}  // namespace

std::shared_ptr<Person> SkeletonConsumer::GetDevicePerson(std::string_view deviceId) const {
    return FirstOf(Persons(), [&](const Person& person) {
        return person.LastSkeleton && person.LastSkeleton->DeviceId == deviceId;
    });
}

Ref<KivraCharacter> SkeletonConsumer::GetDeviceCharacter(std::string_view deviceId) const {
    const auto person = GetDevicePerson(deviceId);
    return person ? person->Character() : nullptr;
}

std::shared_ptr<Person> SkeletonConsumer::GetPerson(Node& node) const {
    const Ref<KivraCharacter> character = node.Lineage().FirstComponent<KivraCharacter>();
    if (!character) return nullptr;
    // Persons are matched by the identity of the model's node, not by name. A character in the
    // scene that belongs to no person, and a node under no character, both give none.
    return FirstOf(Persons(), [&](const Person& person) { return person.Model() == &character->GetNode(); });
}

std::optional<std::string> SkeletonConsumer::GetPersonId(Node& node) const {
    const auto person = GetPerson(node);
    return person ? std::optional(person->Id()) : std::nullopt;
}

Ref<Collider> SkeletonConsumer::GetPersonCollider(const std::string& personId, int index) const {
    const auto person = _persons.Find(personId);
    if (!person) throw std::out_of_range(fmt::format("There is no person with the id '{}'.", personId));
    // A negative index becomes a huge unsigned one, so `at` throws for it just as for one past the
    // end.
    return person->Colliders().at(static_cast<std::size_t>(index));
}

int SkeletonConsumer::FindCharacterIndexByName(std::string_view name) const {
    const auto found = std::ranges::find_if(CharacterBlueprints, [&](const Ref<KivraCharacter>& blueprint) {
        // Empty slots are passed over but still counted, so the result is a valid index into
        // CharacterBlueprints.
        return blueprint && blueprint->GetNode().Name() == name;
    });
    return found != CharacterBlueprints.end() ? static_cast<int>(found - CharacterBlueprints.begin()) : -1;
}

bool SkeletonConsumer::SetCharacter(std::string_view name) {
    const int index = FindCharacterIndexByName(name);
    if (index < 0) return false;
    SetDefaultCharacter(index);
    Engine::Log::Info(fmt::format("SkeletonConsumer set character to {}", name));
    return true;
}

void SkeletonConsumer::NextCharacter(int indexIncrease) {
    const auto count = static_cast<int>(CharacterBlueprints.size());
    // The remainder is taken before the sum, so a huge step cannot overflow it. With 5 characters
    // and the current one at 3, a step of 12 adds 2 and wraps from 5 to 0, and a step of -7
    // subtracts 2 and gives 1.
    if (count > 0) SetDefaultCharacter(Utils::Wrap(_currentCharIndex + indexIncrease % count, 0, count));
}

// The index must be valid, which both callers see to. The new default is in place before everybody
// is removed, so whoever is born afterwards finds it.
void SkeletonConsumer::SetDefaultCharacter(int index) {
    _currentCharIndex = index;
    _defaultCharacterBlueprint = CharacterBlueprints[index];
    ResetCharacters();
}

bool SkeletonConsumer::SetActiveCharacter(std::string_view name) {
    const int index = FindCharacterIndexByName(name);
    if (index < 0) return false;
    _activeCharacterBlueprint = CharacterBlueprints[index];
    // The wearer stays in `_activePerson`, without a model, until the next late update chooses
    // again. With no wearer the choice is only stored, and goes up once there is one.
    if (_activePerson) ResetCharacter(_activePerson->Id());
    return true;
}

void SkeletonConsumer::OverrideCharacter(const std::string& personId, std::string overrideBlueprintName) {
    // The override is kept under the id and not on the person, so it outlasts the removal and can
    // be set before that person is born.
    CharacterBlueprintOverrideBySkeletonId[personId] = std::move(overrideBlueprintName);
    ResetCharacter(personId);
}

void SkeletonConsumer::OverrideCharacter(const Person& person, std::string overrideBlueprintName) {
    OverrideCharacter(person.Id(), std::move(overrideBlueprintName));
}

std::string SkeletonConsumer::ModelLayerName() const { return GetScene().LayerName(ModelLayer); }

void SkeletonConsumer::NormlizeSkeletonOrigin() {
    if (!_origin) _origin = GetScene().CreateNode("SkeletonOrigin");
    if (Persons().empty()) return Reset(*_origin);

    // Joints are measured relative to the origin as it stands, which takes its present pose out of
    // them before a new one is worked out.
    const auto joint = [this](int index) { return _origin->InverseTransformPoint(Persons()[0]->GetPosition(index)); };
    const Vec3 hipCentre = (joint(Joints::LHip) + joint(Joints::RHip)) / 2.0f;
    const Vec3 x = Normalize(joint(Joints::LHip) - joint(Joints::RHip));
    const Vec3 y = Normalize(joint(Joints::Neck) - hipCentre);
    // The columns are the body's axes, so the inverse turns the line from right to left hip into
    // (1, 0, 0) and the spine into (0, 1, 0). A transpose would not do, since the two need not be
    // at right angles.
    const Mat4 toBody = Inverse(Mat4(glm::mat3(x, y, glm::cross(x, y))));
    // The height is the straight distance from the hips to the left ankle, plus the ankle's own:
    // 0.85 gives 0.875. A bent leg makes it smaller.
    const float hipHeight = glm::distance(hipCentre, joint(Joints::LAnkle)) + kAnkleHeight;
    // Subtracting the turned hip centre brings the hips over the world's zero point, and the first
    // term then lifts them to their height.
    _origin->SetPose({hipHeight * kUp - TransformVector(toBody, hipCentre), RotationOf(toBody)});
}

}  // namespace Kivra::Stage::SDK
