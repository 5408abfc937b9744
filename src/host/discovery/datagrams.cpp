#include "host/discovery/datagrams.h"

#include <fmt/format.h>

#include <system_error>

#include "host/discovery/console.h"
#include "host/values/utf8_text.h"

namespace Kivra::Discovery {

std::string DiscoveryResponse::ToString() const {
    return fmt::format("DiscoveryResponse {}. RemoteEndPoint:{}. Message: {}.", Success ? "succeeded" : "failed",
                       RemoteEndPoint ? RemoteEndPoint->ToString() : "", Message);
}

std::size_t Send(UdpClient& client, std::string_view text, const IPEndPoint& endPoint, std::string_view sender) {
    Console::WriteLine(fmt::format("{} sent: {} ", sender, text));
    return client.Send(text, endPoint);
}

DiscoveryResponse ReceiveString(UdpClient& client, const std::stop_token& stop,
                                std::optional<std::chrono::milliseconds> timeout) {
    try {
        if (const auto datagram = client.Receive(stop, timeout)) {
            return {true, ToValidUtf8(datagram->Bytes), datagram->Sender};
        }
        if (stop.stop_requested()) return {.Message = "Receive cancel by token. Error: The operation was canceled."};
        return {.Message = "SocketException (socket is probably disposed)"};
    } catch (const std::system_error&) {
        return {.Message = "SocketException (socket is probably closed)"};
    } catch (const std::exception& error) {
        Console::WriteLine(fmt::format("Unexpected exception in DiscoveryServer: {}", error.what()));
        return {.Message = error.what()};
    }
}

}  // namespace Kivra::Discovery
