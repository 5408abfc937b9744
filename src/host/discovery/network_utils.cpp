#include "host/discovery/network_utils.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "host/discovery/udp_client.h"

namespace Kivra {
namespace {

// Any address beyond the LAN selects the outgoing route; this one is reserved for documentation.
constexpr IPEndPoint kFarAway{{0xCB007101}, 65530};

IPAddress AddressOf(const sockaddr* address) {
    return {ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr)};
}

}  // namespace

IPAddress IPAddress::Parse(const std::string& text) {
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) {
        throw std::invalid_argument(fmt::format("'{}' is not an IPv4 address", text));
    }
    return {ntohl(address.s_addr)};
}

std::string IPAddress::ToString() const {
    return fmt::format("{}.{}.{}.{}", Bits >> 24, Bits >> 16 & 0xFF, Bits >> 8 & 0xFF, Bits & 0xFF);
}

std::string IPEndPoint::ToString() const { return FormatEndPoint(Address.ToString(), Port); }

std::string FormatEndPoint(std::string_view address, int port) { return fmt::format("{}:{}", address, port); }

IPAddress NetworkUtils::GetLocalIPAddress() {
    Discovery::UdpClient probe;
    probe.Connect(kFarAway);
    return probe.LocalEndPoint().Address;
}

IPAddress NetworkUtils::GetSubnetMask(IPAddress address) {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) throw std::system_error(errno, std::generic_category(), "Cannot list interfaces");
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, freeifaddrs);

    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        const bool isIPv4 = entry->ifa_addr && entry->ifa_netmask && entry->ifa_addr->sa_family == AF_INET;
        if (isIPv4 && AddressOf(entry->ifa_addr) == address) return AddressOf(entry->ifa_netmask);
    }
    throw std::invalid_argument(fmt::format("Can't find subnetmask for IP address '{}'", address.ToString()));
}

IPAddress NetworkUtils::GetBroadcastAddress(IPAddress address, std::optional<IPAddress> mask) {
    return {address.Bits | ~(mask ? *mask : GetSubnetMask(address)).Bits};
}

}  // namespace Kivra
