#include "host/discovery/udp_client.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace Kivra::Discovery {
namespace {

constexpr std::size_t kMaxDatagramSize = 65535;

template <typename Result>
Result Check(Result result, const char* failure) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), failure);
    return result;
}

/// An endpoint in the form that the socket calls read and write.
struct SocketAddress {
    SocketAddress() = default;
    explicit SocketAddress(const IPEndPoint& endPoint) {
        if (endPoint.Port < 0 || endPoint.Port > 65535) {
            throw std::out_of_range(fmt::format("{} is not a port number", endPoint.Port));
        }
        Value.sin_family = AF_INET;
        Value.sin_addr.s_addr = htonl(endPoint.Address.Bits);
        Value.sin_port = htons(static_cast<std::uint16_t>(endPoint.Port));
    }

    sockaddr* Get() { return reinterpret_cast<sockaddr*>(&Value); }
    IPEndPoint EndPoint() const { return {{ntohl(Value.sin_addr.s_addr)}, ntohs(Value.sin_port)}; }

    sockaddr_in Value{};
    socklen_t Size = sizeof Value;
};

}  // namespace

UdpClient::Descriptor::Descriptor(int value) : _value(Check(value, "Cannot open a descriptor")) {}
UdpClient::Descriptor::~Descriptor() { close(_value); }

UdpClient::UdpClient(int port) : _socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
    const int on = 1;
    Check(setsockopt(_socket.Get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on), "Cannot allow broadcasts");
    SocketAddress local({IPAddress::Any(), port});
    Check(bind(_socket.Get(), local.Get(), local.Size), "Cannot bind the UDP port");
}

void UdpClient::Connect(const IPEndPoint& endPoint) {
    SocketAddress remote(endPoint);
    Check(connect(_socket.Get(), remote.Get(), remote.Size), "Cannot find a route");
}

IPEndPoint UdpClient::LocalEndPoint() const {
    SocketAddress local;
    Check(getsockname(_socket.Get(), local.Get(), &local.Size), "Cannot read the local address");
    return local.EndPoint();
}

std::size_t UdpClient::Send(std::string_view bytes, const IPEndPoint& endPoint) {
    SocketAddress remote(endPoint);
    const auto sent = sendto(_socket.Get(), bytes.data(), bytes.size(), 0, remote.Get(), remote.Size);
    return static_cast<std::size_t>(Check(sent, "Cannot send the datagram"));
}

std::optional<UdpClient::Datagram> UdpClient::Receive(const std::stop_token& stop,
                                                      std::optional<std::chrono::milliseconds> timeout) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const Descriptor stopped(eventfd(0, EFD_CLOEXEC));
    const std::stop_callback wake(stop, [&] { eventfd_write(stopped.Get(), 1); });

    while (!stop.stop_requested()) {
        if (auto datagram = TryReceive()) return datagram;
        int waitMs = -1;
        if (timeout) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(start + *timeout - Clock::now());
            if (left.count() <= 0) break;
            waitMs = static_cast<int>(left.count());
        }
        std::array<pollfd, 2> watched{{{_socket.Get(), POLLIN}, {stopped.Get(), POLLIN}}};
        if (poll(watched.data(), watched.size(), waitMs) < 0 && errno != EINTR) Check(-1, "Cannot wait for a datagram");
    }
    return {};
}

std::optional<UdpClient::Datagram> UdpClient::TryReceive() {
    std::string bytes(kMaxDatagramSize, '\0');
    SocketAddress sender;
    const auto size = recvfrom(_socket.Get(), bytes.data(), bytes.size(), 0, sender.Get(), &sender.Size);
    if (size < 0 && errno == EAGAIN) return {};
    bytes.resize(static_cast<std::size_t>(Check(size, "Cannot receive a datagram")));
    return Datagram{std::move(bytes), sender.EndPoint()};
}

}  // namespace Kivra::Discovery
