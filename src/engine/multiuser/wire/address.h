#pragma once

#include <enet/enet.h>
#include <fmt/format.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <system_error>

/// For this folder's sources only.
namespace Kivra::Engine::Wire {

/// That port on every interface. Throws std::invalid_argument for a number that is no port.
inline ENetAddress AnyAddress(int port) {
    if (port < 1 || port > 65535) throw std::invalid_argument(fmt::format("{} is not a port from 1 to 65535.", port));
    return {ENET_HOST_ANY, static_cast<enet_uint16>(port)};
}

/// Reports the system call that has just failed.
[[noreturn]] inline void ThrowSocketError(std::string_view action, int port) {
    const int error = errno;
    throw std::system_error(error, std::generic_category(), fmt::format("Cannot {} UDP port {}", action, port));
}

}  // namespace Kivra::Engine::Wire
