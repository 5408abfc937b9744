#include "demo/room/shelf/demo_selection_manager.h"

#include "characters/consumer/skeleton_consumer.h"
#include "demo/common/core/lookups.h"
#include "demo/common/extensions/node_extensions.h"
#include "demo/room/scene_names.h"
#include "demo/room/shelf/character_selection_stand.h"
#include "engine/reflection/members.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Kivra::Tavro {

using namespace Common;
using namespace Engine;
using Stage::SDK::KivraCharacter;
using Stage::SDK::SkeletonConsumer;

void Utilities::ChangeCharacterLocally::Perform(const std::string& characterId) {
    Log::Info("SelectCharacterLocal: " + characterId);
    const auto consumer = Scene::Current().FindComponent<SkeletonConsumer>(Search::IncludeInactive);
    if (!consumer || !consumer->SetActiveCharacter(characterId)) {
        return Log::Warning("failed to set character: " + characterId);
    }
    consumer->ShowSkeletonGizmo = characterId == Data::kInvisibleCharacter;
}

namespace Managers {

using Components::CharacterSelectionStand;

void DemoSelectionManager::Describe(Members& members) {
    members.Field("LowpolyCharacters", &DemoSelectionManager::LowpolyCharacters);
}

void DemoSelectionManager::OnAwake() {
    const auto stands = GetActiveSceneComponents<CharacterSelectionStand>(*this);
    const auto blueprints = GetSceneComponent<SkeletonConsumer>(*this)->CharacterBlueprints;
    for (std::size_t i = 0; i < blueprints.size(); ++i) {
        if (i == stands.size()) {
            LogWarning(*this, "skeleton consumer contains more characters than there are available stands");
            return;
        }
        const Ref<CharacterSelectionStand>& stand = stands[i];
        stand->OnSelected.AddListener(this, [this, stand] { SelectCharacterAll(*stand); });
        Node& blueprint = blueprints[i]->GetNode();
        stand->SetCharacter(SetName(GenerateCharacterInstance(ModelFor(blueprint)), blueprint.Name()));
    }
}

Node& DemoSelectionManager::ModelFor(Node& blueprint) const {
    constexpr std::string_view kSuffix = " (Tavro)";
    std::string name = blueprint.Name();
    for (std::size_t at = 0; (at = name.find(kSuffix, at)) != std::string::npos;) name.erase(at, kSuffix.size());
    for (const Ref<Node>& model : LowpolyCharacters) {
        if (model && model->Name().find(name) != std::string::npos) return *model;
    }
    return blueprint;
}

Node& DemoSelectionManager::GenerateCharacterInstance(Node& model) {
    // Before the copy wakes, or it would build a solver that nothing ever feeds.
    const auto strip = [](Node& copy) {
        if (const auto character = copy.GetComponent<KivraCharacter>()) character->DestroyImmediate();
    };
    Node& figure = SetLayerInHierarchy(model.GetScene().Instantiate(model, {.Configure = strip}), Layers::kVisuals);
    if (figure.Name() == Tavro::Data::kInvisibleCharacter) {
        figure.FindComponent<SkinnedMeshRenderer>()->OwnMaterial()->SetColor(kBlack.WithAlpha(0.1f));
    }
    return figure;
}

void DemoSelectionManager::SelectCharacterAll(const CharacterSelectionStand& stand) {
    if (!stand.HasCharacter()) return;
    const std::string name = stand.Character->Name();
    LogMessage(*this, "SelectingSkin: {0}", name);
    Tavro::Utilities::ChangeCharacterLocally::Perform(name);
}

}  // namespace Managers
}  // namespace Kivra::Tavro
