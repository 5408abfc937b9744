/*
 * Sends and receives datagrams on one UDP port without waiting. Sending works from construction
 * on, while receiving on the port needs Listen first, which binds the socket to it. Each Send
 * lists the network interfaces afresh, so joining or leaving a network takes effect with the next
 * packet. Addresses are kept in host byte order and swapped only on their way into or out of a
 * sockaddr_in.
 */
#include "engine/multiuser/wire/broadcast_socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "engine/multiuser/wire/address.h"
#include "engine/multiuser/wire/codec.h"

namespace Kivra::Engine::Wire {
namespace {

constexpr in_addr_t kLoopbackBroadcast = 0x7F'FF'FF'FF;

sockaddr_in EndPoint(in_addr_t address, std::uint16_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(address)}};
}

in_addr_t AddressOf(const sockaddr* address) {
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

/// One for each network. The general broadcast address would reach only the network of the default route.
std::set<in_addr_t> BroadcastAddresses() {
    // Loopback lacks IFF_BROADCAST, so it is passed over here and comes in only through the
    // fallback below.
    constexpr unsigned kWanted = IFF_RUNNING | IFF_BROADCAST;
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return {INADDR_BROADCAST};
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(first, freeifaddrs);

    std::set<in_addr_t> addresses;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if ((entry->ifa_flags & kWanted) == kWanted && entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET) {
            addresses.insert(AddressOf(entry->ifa_addr) | ~AddressOf(entry->ifa_netmask));
        }
    }
    if (addresses.empty()) addresses.insert(kLoopbackBroadcast);
    return addresses;
}

}  // namespace

// The port is checked before the socket is opened, so a bad number throws with no descriptor to
// close.
BroadcastSocket::BroadcastSocket(int port)
    : _port(AnyAddress(port).port), _socket(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    if (_socket < 0) ThrowSocketError("open a socket for", port);
    const int on = 1;
    // Without SO_BROADCAST the system refuses to send to a broadcast address. SO_REUSEADDR must be
    // set before Listen binds.
    for (const int option : {SO_BROADCAST, SO_REUSEADDR}) setsockopt(_socket, SOL_SOCKET, option, &on, sizeof on);
}

BroadcastSocket::~BroadcastSocket() { close(_socket); }

void BroadcastSocket::Listen() {
    const sockaddr_in any = EndPoint(INADDR_ANY, _port);
    if (bind(_socket, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) ThrowSocketError("listen on", _port);
}

std::optional<BroadcastSocket::Datagram> BroadcastSocket::Receive() {
    // The spare byte exposes an oversized datagram, which recvfrom cuts off silently: 513 bytes
    // received exceed the limit of 512, so DecodeBeacon refuses them.
    std::uint8_t buffer[kMaxBeaconSize + 1];
    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    const ssize_t size = recvfrom(_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (size < 0) return std::nullopt;
    char address[INET_ADDRSTRLEN];
    return Datagram{inet_ntop(AF_INET, &sender.sin_addr, address, sizeof address), Bytes(buffer, buffer + size)};
}

void BroadcastSocket::Send(std::span<const std::uint8_t> packet) {
    // A broadcast that fails is as good as lost; the next one follows.
    for (const in_addr_t address : BroadcastAddresses()) {
        const sockaddr_in target = EndPoint(address, _port);
        sendto(_socket, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    }
}

}  // namespace Kivra::Engine::Wire
