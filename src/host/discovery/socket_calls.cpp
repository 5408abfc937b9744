#include "host/discovery/socket_calls.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace Kivra::SocketCalls {

Descriptor::Descriptor(int value) : _value(Check(value, "Cannot open a descriptor")) {}
Descriptor::~Descriptor() { close(_value); }

SocketAddress::SocketAddress(const IPEndPoint& endPoint) {
    if (endPoint.Port < 0 || endPoint.Port > 65535) {
        throw std::out_of_range(fmt::format("{} is not a port number", endPoint.Port));
    }
    Value.sin_family = AF_INET;
    Value.sin_addr.s_addr = htonl(endPoint.Address.Bits);
    Value.sin_port = htons(static_cast<std::uint16_t>(endPoint.Port));
}

IPEndPoint SocketAddress::EndPoint() const { return {{ntohl(Value.sin_addr.s_addr)}, ntohs(Value.sin_port)}; }

bool WaitFor(const Descriptor& socket, short events, const std::stop_token& stop,
             std::optional<std::chrono::milliseconds> timeout) {
    const Descriptor stopped(eventfd(0, EFD_CLOEXEC));
    const std::stop_callback wake(stop, [&] { eventfd_write(stopped.Get(), 1); });
    std::array<pollfd, 2> watched{{{socket.Get(), events}, {stopped.Get(), POLLIN}}};
    const int result = poll(watched.data(), watched.size(), timeout ? static_cast<int>(timeout->count()) : -1);
    if (result < 0 && errno != EINTR) Check(result, "Cannot wait for a socket");
    return watched[0].revents != 0;
}

}  // namespace Kivra::SocketCalls
