#include "characters/consumer/birth.h"

#include <algorithm>
#include <stdexcept>

#include "characters/rig/components/create_capsule_colliders.h"
#include "characters/rig/kivra_character.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene.h"
#include "host/scene/component_extensions.h"
#include "host/scene/transform_extensions.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

std::string KeyOf(const KivraCharacter& blueprint) {
    constexpr std::string_view kIgnored = "rigged";
    std::string key = ToLower(blueprint.GetNode().Name());
    for (auto at = key.find(kIgnored); at != std::string::npos; at = key.find(kIgnored, at)) {
        key.erase(at, kIgnored.size());
    }
    return key;
}

/// Nearly white, of any hue.
Engine::Color RandomTint() {
    constexpr float kSaturation = 0.1f;
    const Vec3 sixths = glm::mod(Random::Between(0, 6) + Vec3(0, 4, 2), 6.0f);
    const Vec3 hue = glm::clamp(glm::abs(sixths - 3.0f) - 1.0f, 0.0f, 1.0f);
    const Vec3 tint = glm::mix(kOne, hue, kSaturation);
    return {tint.x, tint.y, tint.z};
}

void AddBoneColliders(Node& model, float radiusMultiplier) {
    for (const auto& skin : model.FindComponents<SkinnedMeshRenderer>()) {
        EnsureComponent<CreateCapsuleColliders>(*skin).radiusMultiplier = radiusMultiplier;
    }
}

}  // namespace

Ref<KivraCharacter> FindBlueprintFor(const Skeleton& frame, std::span<const Ref<KivraCharacter>> blueprints,
                                     const ConsumerSettings& settings) {
    const auto& overrides = settings.CharacterBlueprintOverrideBySkeletonId;
    const auto override = overrides.find(frame.Id);
    const std::string& own = settings.UseTitleAsBlueprint ? frame.Id : frame.CharacterBlueprint;
    const std::string wanted = ToLower(override != overrides.end() ? override->second : own);

    const auto found = std::ranges::find_if(
        blueprints, [&](const Ref<KivraCharacter>& blueprint) { return blueprint && KeyOf(*blueprint) == wanted; });
    return found != blueprints.end() ? *found : nullptr;
}

std::shared_ptr<Person> CreatePerson(const std::string& id, KivraCharacter& blueprint, std::span<Vec3> positions,
                                     const ConsumerSettings& settings) {
    // The solvers measure the copy as it wakes, so it must have its size by then.
    Placement placement;
    placement.Configure = [&](Node& copy) {
        copy.SetName("Skeleton Id: " + id);
        copy.SetLocalScale(kOne);
    };
    Node& model = blueprint.GetScene().Instantiate(blueprint.GetNode(), placement);
    try {
        if (!model.GetComponent<KivraCharacter>()->ValidateCharacter()) {
            throw std::runtime_error("failed to validate current character blueprint for person creation");
        }
        if (settings.IsCreateBoneColliders) AddBoneColliders(model, settings.BoneColliderRadiusMultiplier);
        SetLayerRecursive(model, settings.ModelLayer);
        return std::make_shared<Person>(id, model, RandomTint(), positions);
    } catch (...) {
        model.DestroyImmediate();
        throw;
    }
}

}  // namespace Kivra::Stage::SDK
