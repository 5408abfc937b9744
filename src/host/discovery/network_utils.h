#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kivra {

/// An IPv4 address.
struct IPAddress {
    /// In host byte order: the first number of the dotted form is the top byte.
    std::uint32_t Bits = 0;

    static constexpr IPAddress Any() { return {0}; }
    static constexpr IPAddress Broadcast() { return {0xFFFFFFFF}; }
    /// Reads the dotted form; throws std::invalid_argument for any other text.
    static IPAddress Parse(const std::string& text);

    std::string ToString() const;
    bool operator==(const IPAddress&) const = default;
};

struct IPEndPoint {
    IPAddress Address;
    int Port = 0;

    std::string ToString() const;
    bool operator==(const IPEndPoint&) const = default;
};

/// An endpoint as every log line and table key spells it: "address:port".
std::string FormatEndPoint(std::string_view address, int port);

namespace NetworkUtils {

/// The local address of the outgoing route. Throws std::system_error when there is no route.
IPAddress GetLocalIPAddress();

/// The mask of the interface that carries the address. Throws std::invalid_argument when none does.
IPAddress GetSubnetMask(IPAddress address);

/// The broadcast address of the address's subnet; without a mask, that of its interface is taken.
IPAddress GetBroadcastAddress(IPAddress address, std::optional<IPAddress> mask = {});

}  // namespace NetworkUtils
}  // namespace Kivra
