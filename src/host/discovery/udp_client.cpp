#include "host/discovery/udp_client.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace Kivra::Discovery {
namespace {

using namespace SocketCalls;

constexpr std::size_t kMaxDatagramSize = 65535;

}  // namespace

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
    while (!stop.stop_requested()) {
        if (auto datagram = TryReceive()) return datagram;
        std::optional<std::chrono::milliseconds> left;
        if (timeout) left = std::chrono::ceil<std::chrono::milliseconds>(start + *timeout - Clock::now());
        if (left && left->count() <= 0) break;
        WaitFor(_socket, POLLIN, stop, left);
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
