#pragma once

#include <netinet/in.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <stop_token>
#include <system_error>

#include "host/discovery/network_utils.h"

/// What the UDP and the TCP client share of the operating system's socket calls.
namespace Kivra::SocketCalls {

/// Throws std::system_error for the result of a call that has failed.
template <typename Result>
Result Check(Result result, const char* failure) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), failure);
    return result;
}

/// Owns the result of a call that opens something, and throws when that call has failed.
class Descriptor {
public:
    explicit Descriptor(int value);
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _value; }

private:
    int _value;
};

/// An endpoint in the form that the socket calls read and write.
struct SocketAddress {
    SocketAddress() = default;
    /// Throws std::out_of_range for a port outside 0 to 65535.
    explicit SocketAddress(const IPEndPoint& endPoint);

    sockaddr* Get() { return reinterpret_cast<sockaddr*>(&Value); }
    IPEndPoint EndPoint() const;

    sockaddr_in Value{};
    socklen_t Size = sizeof Value;
};

/// Waits for one of poll's `events`, or for an error on the socket. False when the time is up, a stop is requested or
/// a signal comes first.
bool WaitFor(const Descriptor& socket, short events, const std::stop_token& stop,
             std::optional<std::chrono::milliseconds> timeout = {});

}  // namespace Kivra::SocketCalls
