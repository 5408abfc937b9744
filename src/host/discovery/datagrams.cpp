#include "host/discovery/datagrams.h"

#include <fmt/format.h>

#include <system_error>

#include "host/discovery/console.h"

namespace Kivra::Discovery {
namespace {

/// What a first byte promises: the length of its sequence (0 when it starts none) and the range of
/// the second byte, which is what rules out overlong forms, surrogates and values above U+10FFFF.
struct Sequence {
    std::size_t Length;
    int Low = 0x80;
    int High = 0xBF;
};

Sequence SequenceOf(unsigned char first) {
    if (first < 0x80) return {1};
    if (first < 0xC2 || first > 0xF4) return {0};
    if (first < 0xE0) return {2};
    if (first < 0xF0) return {3, first == 0xE0 ? 0xA0 : 0x80, first == 0xED ? 0x9F : 0xBF};
    return {4, first == 0xF0 ? 0x90 : 0x80, first == 0xF4 ? 0x8F : 0xBF};
}

std::string DecodeUtf8(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        Sequence sequence = SequenceOf(static_cast<unsigned char>(bytes[0]));
        std::size_t taken = 1;
        for (; taken < sequence.Length && taken < bytes.size(); ++taken) {
            const auto next = static_cast<unsigned char>(bytes[taken]);
            if (next < sequence.Low || next > sequence.High) break;
            sequence = {sequence.Length};
        }
        text += taken == sequence.Length ? bytes.substr(0, taken) : "\uFFFD";
        bytes.remove_prefix(taken);
    }
    return text;
}

}  // namespace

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
            return {true, DecodeUtf8(datagram->Bytes), datagram->Sender};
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
