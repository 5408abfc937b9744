#include "scene_services/game/game_service.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Stage::SDK {
namespace {

constexpr float kPlacingSeconds = 1;

void LogInvoke(std::string_view caller) { Engine::Log::Info(fmt::format("GameService.{} invoked", caller)); }

PlacingResult Failed(std::string reason) { return {"", PlacingState::PlacingFailed, std::move(reason)}; }

/// Answers the new anchor's id.
std::string Place(const Engine::Ref<GamePlaceable>& placeable) {
    if (!placeable) throw std::runtime_error("The object was destroyed before it could be placed.");
    const auto anchors = AnchorService::Instance();
    if (!anchors) throw std::runtime_error("The scene has no anchor service.");
    placeable->AnchorId = anchors->AttachAnchor(placeable->GetNode());
    placeable->State = PlaceableState::Placed;
    return *placeable->AnchorId;
}

/// If the routine is stopped, `anchorId` goes with it, and so its task faults.
Engine::Routine PlacingProcess(Engine::Ref<GamePlaceable> placeable, TaskSource<std::string> anchorId) {
    co_await Engine::Seconds{kPlacingSeconds};
    std::move(anchorId).Run([&] { return Place(placeable); });
}

PlacingResult ToResult(const Task<std::string>& anchorId) {
    if (anchorId.IsFaulted()) return Failed(Engine::MessageOf(anchorId.Failure()));
    return {anchorId.Get(), PlacingState::PlacingCompleted, std::nullopt};
}

}  // namespace

void GameService::Describe(Engine::Members& members) {
    members.Property("State", &GameService::State);
    members.Field("PlayerName", &GameService::PlayerName);
    members.Field("Placeables", &GameService::Placeables);
}

void GameService::EnterLobby() {
    LogInvoke("EnterLobby");
    Enter(GameState::Lobby);
}

void GameService::StartGame() {
    LogInvoke("Start");
    Enter(GameState::Started);
}

void GameService::Stop() {
    LogInvoke("Stop");
    Enter(GameState::Stopped);
}

void GameService::Enter(GameState state) {
    if (std::exchange(_state, state) != state) _gameStateChanged.Raise({.State = state, .Message = ""});
}

void GameService::Setup() { LogInvoke("Setup"); }

void GameService::CancelSetup() { LogInvoke("CancelSetup"); }

std::vector<Engine::Ref<IPlaceable>> GameService::GetPlaceables() const {
    std::vector<Engine::Ref<IPlaceable>> living;
    for (const auto& placeable : Placeables) {
        if (placeable) living.emplace_back(placeable);
    }
    return living;
}

Task<PlacingResult> GameService::SetPlaceable(const Engine::Ref<IPlaceable>& placeable) {
    LogInvoke("SetPlaceable");
    const auto object = placeable.As<GamePlaceable>();
    if (!object) return CompletedTask(Failed("There is no placeable object of that name."));

    TaskSource<std::string> anchorId;
    Task<PlacingResult> result = anchorId.GetTask().Then(ToResult);
    StartRoutine(PlacingProcess(object, std::move(anchorId)));
    return result;
}

}  // namespace Kivra::Stage::SDK
