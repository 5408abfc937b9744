#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "host/dispatch/task.h"
#include "protocol/lumo_enums.h"

namespace Kivra::Stage::SDK {

struct GameStateEventArgs {
    GameState State;
    std::string Message;
};

/// Numbered as the protocol's SetPlaceableEvent.
enum class PlacingState { PlacingCompleted = 0, PlacingCancelled = 1, PlacingFailed = 2 };

/// The outcome of one placing.
struct PlacingResult {
    std::string AnchorId;
    SDK::PlacingState PlacingState;
    std::optional<std::string> ErrorMessage;
};

/// Something that a controller can have anchored in the room. Main thread only.
class IPlaceable {
public:
    virtual ~IPlaceable() = default;

    virtual std::string Name() const = 0;
    /// An image file; not always a JPEG.
    virtual std::vector<std::uint8_t> IconJpg() const = 0;
};

/// The flow of a game, as controllers drive it. Any state may follow any other. Main thread only.
class IGameService {
public:
    virtual ~IGameService() = default;

    /// Raised when State has become another.
    virtual Engine::Event<const GameStateEventArgs&>& GameStateChanged() = 0;
    virtual GameState State() const = 0;

    virtual void EnterLobby() = 0;
    /// Not called Start, which in a component would be taken for the engine's callback.
    virtual void StartGame() = 0;
    virtual void Stop() = 0;

    /// Those that still exist.
    virtual std::vector<Engine::Ref<IPlaceable>> GetPlaceables() const = 0;
    virtual void CancelSetup() = 0;
    /// Anchors the object where it stands a second from now. The task never faults: a placing that cannot be done ends
    /// as PlacingFailed, with the reason.
    virtual Task<PlacingResult> SetPlaceable(const Engine::Ref<IPlaceable>& placeable) = 0;

    virtual std::string GetPlayerName() const = 0;
    virtual void SetPlayerName(std::string name) = 0;
};

}  // namespace Kivra::Stage::SDK
