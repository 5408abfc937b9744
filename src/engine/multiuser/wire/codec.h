#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "engine/multiuser/wire/messages.h"

/// Messages as bytes: their fields in order, numbers little-endian, lists and texts after a 16-bit count, choices
/// after a byte that tells which. Pure functions; the decoders take any bytes at all.
namespace Kivra::Engine::Wire {

inline constexpr std::size_t kMaxPacketSize = 16 * 1024;
/// One datagram, on any network.
inline constexpr std::size_t kMaxBeaconSize = 512;

/// Throw std::length_error for what does not fit its packet.
Bytes Encode(const Message& message);
Bytes Encode(const Beacon& beacon);

/// Nothing for a packet that is truncated, oversized, of an unknown kind or followed by more bytes; for a pose that
/// is not finite or whose rotation is not a unit; and for a call whose name is not an identifier.
std::optional<Message> DecodeMessage(std::span<const std::uint8_t> packet);
std::optional<Beacon> DecodeBeacon(std::span<const std::uint8_t> packet);

}  // namespace Kivra::Engine::Wire
