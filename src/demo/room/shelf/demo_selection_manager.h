#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "demo/common/core/singleton_component.h"

namespace Kivra::Tavro::Data {

/// The character that shows only its skeleton.
inline constexpr std::string_view kInvisibleCharacter = "Invisible (Tavro)";

}  // namespace Kivra::Tavro::Data

namespace Kivra::Tavro::Utilities::ChangeCharacterLocally {

/// Makes the character of that name the wearer's, in the current scene. The other headsets learn of it through the
/// vision server. An unknown name changes nothing, with a warning.
void Perform(const std::string& characterId);

}  // namespace Kivra::Tavro::Utilities::ChangeCharacterLocally

namespace Kivra::Tavro::Components {
class CharacterSelectionStand;
}

namespace Kivra::Tavro::Managers {

/// Fills the shelf as the scene loads: the skeleton consumer's characters go onto the active stands, both in order.
class DemoSelectionManager final : public Common::SingletonComponent<DemoSelectionManager> {
public:
    static void Describe(Engine::Members& members);

    /// Simpler models for the figures. The first whose name contains a character's, less " (Tavro)", stands in for it.
    std::vector<Engine::Ref<Engine::Node>> LowpolyCharacters;

    /// Makes the stand's character the wearer's. Nothing is sent.
    void SelectCharacterAll(const Components::CharacterSelectionStand& stand);

    /// A copy of the model, under the same name, that is only to look at.
    static Engine::Node& GenerateCharacterInstance(Engine::Node& model);

private:
    void OnAwake() override;

    Engine::Node& ModelFor(Engine::Node& blueprint) const;
};

}  // namespace Kivra::Tavro::Managers
