#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "scene_services/game/i_game_service.h"

namespace Kivra::Stage::SDK {

enum class PlaceableState { NotSet = 0, Placing = 1, Placed = 2 };

/// Makes its node an object that can be placed, under the node's name. List it in GameService::Placeables.
class GamePlaceable final : public Engine::Component, public IPlaceable {
public:
    static void Describe(Engine::Members& members);

    PlaceableState State = PlaceableState::NotSet;
    /// Of its latest placing.
    std::optional<std::string> AnchorId;

    std::string Name() const override;
    /// The same for all: a PNG of 72 by 72 pixels.
    std::vector<std::uint8_t> IconJpg() const override;
};

}  // namespace Kivra::Stage::SDK
