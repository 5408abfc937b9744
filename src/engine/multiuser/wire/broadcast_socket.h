#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/multiuser/wire/messages.h"

namespace Kivra::Engine::Wire {

/// A UDP socket for the broadcasts on one port. It never blocks.
class BroadcastSocket {
public:
    struct Datagram {
        /// The sender's IPv4 address.
        std::string Address;
        /// Cut off one byte beyond kMaxBeaconSize.
        Bytes Packet;
    };

    /// Throws std::invalid_argument for a number that is no port.
    explicit BroadcastSocket(int port);
    BroadcastSocket(const BroadcastSocket&) = delete;
    BroadcastSocket& operator=(const BroadcastSocket&) = delete;
    ~BroadcastSocket();

    /// Begins to receive, sharing the port with the other listeners of this machine. Throws std::system_error when
    /// some program holds it for itself.
    void Listen();
    std::optional<Datagram> Receive();

    /// To every network that this machine is on now; when it is on none, to the machine itself.
    void Send(std::span<const std::uint8_t> packet);

private:
    std::uint16_t _port;
    int _socket;
};

}  // namespace Kivra::Engine::Wire
