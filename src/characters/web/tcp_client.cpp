/*
 * Drives one non-blocking IPv4 socket so that a stop request can interrupt connecting and writing.
 * Connect starts the handshake and Write hands bytes to the kernel; when either cannot finish at
 * once, it waits in WaitUntilWritable. A true answer means that the work was done, a false one
 * that a stop was requested first.
 */
#include "characters/web/tcp_client.h"

#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace Kivra::Stage::SDK::WebServers {
namespace {

using namespace SocketCalls;

/// Left alone, the kernel would queue megabytes, which is many seconds of old poses.
constexpr int kMaxUnsentBytes = 16 * 1024;
/// Left alone, it would try for a quarter of an hour.
constexpr int kGiveUpAfterMs = 10'000;

}  // namespace

TcpClient::TcpClient() : _socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
    const auto set = [&](int option, int value) {
        Check(setsockopt(_socket.Get(), IPPROTO_TCP, option, &value, sizeof value), "Cannot set the socket up");
    };
    set(TCP_NODELAY, 1);
    set(TCP_NOTSENT_LOWAT, kMaxUnsentBytes);
    set(TCP_USER_TIMEOUT, kGiveUpAfterMs);
}

bool TcpClient::Connect(const IPEndPoint& endPoint, const std::stop_token& stop) {
    SocketAddress remote(endPoint);
    const int result = connect(_socket.Get(), remote.Get(), remote.Size);
    // EINPROGRESS is the usual answer of a non-blocking connect: the handshake goes on in the
    // kernel.
    if (result < 0 && errno != EINPROGRESS) Check(result, "Cannot connect");
    if (!WaitUntilWritable(stop)) return false;

    // Writable only means that the attempt has ended. SO_ERROR tells whether it succeeded.
    int error = 0;
    socklen_t size = sizeof error;
    Check(getsockopt(_socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size), "Cannot connect");
    if (error != 0) throw std::system_error(error, std::generic_category(), "Cannot connect");
    return true;
}

bool TcpClient::Write(std::span<const std::byte> bytes, const std::stop_token& stop) {
    while (!bytes.empty()) {
        const auto sent = send(_socket.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0 || errno != EAGAIN) {
            // The kernel may take only a part: if it accepts 600 of 1000 bytes, the loop goes on
            // with the last 400.
            bytes = bytes.subspan(static_cast<std::size_t>(Check(sent, "Cannot write to the connection")));
        } else if (!WaitUntilWritable(stop)) {
            // Some of the bytes may have left already, so the stream can end in the middle of a
            // message.
            return false;
        }
    }
    return true;
}

bool TcpClient::WaitUntilWritable(const std::stop_token& stop) const {
    while (!stop.stop_requested()) {
        if (WaitFor(_socket, POLLOUT, stop)) return true;
    }
    return false;
}

}  // namespace Kivra::Stage::SDK::WebServers
