#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/math.h"

namespace Kivra::Engine {

/// The server numbers its connections from 1, and never uses a number twice while it runs.
using ClientId = std::uint64_t;
inline constexpr ClientId kServerId = 0;

/// What peers say to each other.
namespace Wire {

using Bytes = std::vector<std::uint8_t>;

/// A scene object's number, or kPlayerBit with the id of the player's client.
using ObjectId = std::uint64_t;
inline constexpr ObjectId kPlayerBit = ObjectId{1} << 63;

using Argument = std::variant<bool, std::uint64_t, std::string, Bytes>;

/// The server's first message to a client.
struct Welcome {
    ClientId Client = 0;
};

struct PlayerJoined {
    ClientId Client = 0;
};

struct PlayerLeft {
    ClientId Client = 0;
};

struct OwnerChanged {
    ObjectId Object = 0;
    ClientId Owner = kServerId;
};

/// From the owner to the server, and from there to the others.
struct Moved {
    ObjectId Object = 0;
    /// Relative to the object's parent.
    Pose Place;
};

/// In either direction.
struct Call {
    ObjectId Object = 0;
    std::string Name;
    std::vector<Argument> Arguments;
};

/// A message's place in this list is its first byte, as is an argument's in its own: add only at the end.
using Message = std::variant<Welcome, PlayerJoined, PlayerLeft, OwnerChanged, Moved, Call>;

/// What a server broadcasts to be found.
struct Beacon {
    std::int32_t Key = 0;
    std::int32_t Version = 0;
    std::string Text;
};

}  // namespace Wire
}  // namespace Kivra::Engine
