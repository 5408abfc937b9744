#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/scene/singleton.h"
#include "scene_services/game/game_placeable.h"
#include "scene_services/game/i_game_service.h"

namespace Kivra::Stage::SDK {

/// The scene's game state, player name and placeable objects. Placings may overlap; each anchors its own object,
/// through the scene's AnchorService.
class GameService final : public Singleton<GameService>, public IGameService {
public:
    static void Describe(Engine::Members& members);

    std::string PlayerName = "Player#1";
    std::vector<Engine::Ref<GamePlaceable>> Placeables;

    Engine::Event<const GameStateEventArgs&>& GameStateChanged() override { return _gameStateChanged; }
    GameState State() const override { return _state; }

    void EnterLobby() override;
    void StartGame() override;
    void Stop() override;

    /// Placing needs no state of its own, so these two only leave their line in the log.
    void Setup();
    void CancelSetup() override;

    std::vector<Engine::Ref<IPlaceable>> GetPlaceables() const override;
    Task<PlacingResult> SetPlaceable(const Engine::Ref<IPlaceable>& placeable) override;

    std::string GetPlayerName() const override { return PlayerName; }
    void SetPlayerName(std::string name) override { PlayerName = std::move(name); }

private:
    void Enter(GameState state);

    Engine::Event<const GameStateEventArgs&> _gameStateChanged;
    GameState _state = GameState::Ready;
};

}  // namespace Kivra::Stage::SDK
