/*
 * Turns messages and beacons into bytes and back. Writer and Reader walk a value by its type, and
 * for a struct they call Fields, which hands the members back to them in wire order. Encoding
 * checks the size once, at the end. Decoding checks the bounds before each read, demands that the
 * packet be used up exactly, and for messages finally asks MakesSense about the values.
 */
#include "engine/multiuser/wire/codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace Kivra::Engine::Wire {
namespace {

static_assert(std::endian::native == std::endian::little, "Numbers travel as their memory images.");

// Heads every beacon, so that DecodeBeacon can turn away other datagrams that reach the port.
constexpr std::uint32_t kBeaconMark = 0x4B'56'52'42;
constexpr std::size_t kMaxNameLength = 64;

// Each layout is written once, for the reader and the writer alike.
void Fields(auto& io, Welcome& m) { io(m.Client); }
void Fields(auto& io, PlayerJoined& m) { io(m.Client); }
void Fields(auto& io, PlayerLeft& m) { io(m.Client); }
void Fields(auto& io, OwnerChanged& m) { io(m.Object, m.Owner); }
void Fields(auto& io, Call& m) { io(m.Object, m.Name, m.Arguments); }
void Fields(auto& io, Beacon& m) { io(m.Key, m.Version, m.Text); }
// The pose is taken apart into numbers, as it has no Fields of its own. The rotation travels as x,
// y, z, w, however Quat stores it.
void Fields(auto& io, Moved& m) {
    auto& [p, q] = m.Place;
    io(m.Object, p.x, p.y, p.z, q.x, q.y, q.z, q.w);
}

class Writer {
public:
    // The comma fold runs from left to right, which fixes the order on the wire.
    void operator()(auto&... values) { (Write(values), ...); }

    Bytes Finish(std::size_t limit) {
        if (_bytes.size() > limit) throw std::length_error("The message is too large for one packet.");
        return std::move(_bytes);
    }

private:
    template <class T>
    void Write(T& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            _bytes.resize(_bytes.size() + sizeof value);
            std::memcpy(&_bytes[_bytes.size() - sizeof value], &value, sizeof value);
        } else if constexpr (std::ranges::range<T>) {
            // A count that does not fit belongs to a packet that Finish refuses.
            auto count = static_cast<std::uint16_t>(value.size());
            // The text "ab" becomes 02 00 61 62.
            Write(count);
            for (auto& item : value) Write(item);
        } else {
            Fields(*this, value);
        }
    }

    template <class... Choices>
    void Write(std::variant<Choices...>& value) {
        _bytes.push_back(static_cast<std::uint8_t>(value.index()));
        std::visit([this](auto& choice) { this->Write(choice); }, value);
    }

    Bytes _bytes;
};

/// After a fault it reads nothing more.
class Reader {
public:
    Reader(std::span<const std::uint8_t> packet, std::size_t limit) : _rest(packet), _isSound(packet.size() <= limit) {}

    void operator()(auto&... values) { (Read(values), ...); }

    bool HasReadAll() const { return _isSound && _rest.empty(); }

private:
    // A fault sticks: once _isSound is false, no later condition can restore it, and every further
    // read returns early.
    bool Expect(bool condition) { return _isSound = _isSound && condition; }

    template <class T>
    void Read(T& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            if (!Expect(sizeof value <= _rest.size())) return;
            std::memcpy(&value, _rest.data(), sizeof value);
            _rest = _rest.subspan(sizeof value);
        } else if constexpr (std::ranges::range<T>) {
            std::uint16_t count = 0;
            Read(count);
            // Each item takes at least one byte, so a count above the bytes left cannot be honest.
            // Checking before the resize keeps a ten-byte packet from claiming 65535 items.
            if (!Expect(count <= _rest.size())) return;
            value.resize(count);
            for (auto& item : value) Read(item);
        } else {
            Fields(*this, value);
        }
    }

    // Chosen over the template for bool, because copying a byte other than 0 or 1 into a bool
    // would be undefined behaviour. After a fault the value is false.
    void Read(bool& value) {
        std::uint8_t byte = 0;
        Read(byte);
        value = Expect(byte <= 1) && byte == 1;
    }

    template <class... Choices>
    void Read(std::variant<Choices...>& value) {
        std::uint8_t chosen = 0;
        Read(chosen);
        if (!Expect(chosen < sizeof...(Choices))) return;
        // Turns the number into a type by stepping through the choices and emplacing the one whose
        // place matches. For a Message, 4 passes over four kinds and reads a Moved.
        int index = 0;
        ((index++ == chosen ? Read(value.template emplace<Choices>()) : void()), ...);
    }

    std::span<const std::uint8_t> _rest;
    bool _isSound;
};

/// Names are written to the log, so they hold nothing that could forge a line.
bool IsIdentifier(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// An id with the top bit set would run into kPlayerBit, which marks a player's object.
bool IsClientId(ClientId id) { return id != kServerId && id < kPlayerBit; }

// Serves Welcome, PlayerJoined and PlayerLeft; the exact overloads below win for the other kinds.
bool MakesSense(const auto& aboutClient) { return IsClientId(aboutClient.Client); }
bool MakesSense(const OwnerChanged& m) { return m.Owner == kServerId || IsClientId(m.Owner); }
bool MakesSense(const Call& m) { return IsIdentifier(m.Name); }
// The squared length may be off by 0.01, so lengths from about 0.995 to 1.005 pass. A NaN in the
// rotation fails the comparison and is refused too.
bool MakesSense(const Moved& m) {
    return IsFinite(m.Place.Position) && std::abs(glm::dot(m.Place.Rotation, m.Place.Rotation) - 1) < 0.01f;
}

}  // namespace

// The copy is needed because Fields takes its message by mutable reference, to serve Reader as
// well. A Call to object 1 named "Hi" without arguments takes 15 bytes: 1 for the kind, 8 for the
// object, 4 for the name and 2 for the empty list.
Bytes Encode(const Message& message) {
    Message fields = message;
    Writer writer;
    writer(fields);
    return writer.Finish(kMaxPacketSize);
}

Bytes Encode(const Beacon& beacon) {
    std::uint32_t mark = kBeaconMark;
    Beacon fields = beacon;
    Writer writer;
    writer(mark, fields);
    return writer.Finish(kMaxBeaconSize);
}

std::optional<Message> DecodeMessage(std::span<const std::uint8_t> packet) {
    Message message;
    Reader reader(packet, kMaxPacketSize);
    reader(message);
    // The order matters: after a fault the message is only partly filled, so its values are judged
    // only once everything has been read.
    if (!reader.HasReadAll() || !std::visit([](const auto& m) { return MakesSense(m); }, message)) return std::nullopt;
    return message;
}

std::optional<Beacon> DecodeBeacon(std::span<const std::uint8_t> packet) {
    std::uint32_t mark = 0;
    Beacon beacon;
    Reader reader(packet, kMaxBeaconSize);
    reader(mark, beacon);
    if (!reader.HasReadAll() || mark != kBeaconMark) return std::nullopt;
    return beacon;
}

}  // namespace Kivra::Engine::Wire
