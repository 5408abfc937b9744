#include "characters/web/frame_sender.h"

#include <fmt/format.h>

#include <cstring>
#include <stdexcept>

#include "characters/web/tcp_client.h"
#include "engine/core/log.h"
#include "host/dispatch/sleep.h"
#include "host/entry/host_network.h"

namespace Kivra::Stage::SDK::WebServers {
namespace {

namespace Log = Engine::Log;

constexpr std::chrono::seconds kAttemptInterval{1};

/// One attempt. None when the server is not there, which is no news, or after a stop request.
std::unique_ptr<TcpClient> Connect(const FrameSender::Server& server, const std::stop_token& stop) {
    Log::Info(fmt::format("Trying to connect to [{}:{}]", server.Host, server.Port));
    try {
        const std::optional<IPAddress> address = ResolveAddress(server.Host, stop);
        auto client = std::make_unique<TcpClient>();
        if (address && client->Connect({*address, server.Port}, stop)) return client;
    } catch (const std::runtime_error&) {
        // An unknown name or a socket error: the next attempt may fare better.
    } catch (const std::exception& failure) {
        Log::Error(fmt::format("Failed in TryConnect. Error: {}, Stack: ", failure.what()));
    }
    return nullptr;
}

}  // namespace

FrameSender::FrameSender(Server server)
    : _server(std::move(server)), _thread([this](const std::stop_token& stop) { SendSkeletonAsyncLoop(stop); }) {}

void FrameSender::SetServer(const std::string& host, int port, std::int64_t token) {
    const std::scoped_lock lock(_mutex);
    _server.Host = host;
    _server.Port = port;
    _server.Token = token;
}

void FrameSender::Post(std::span<const std::byte> frame) {
    const auto length = static_cast<std::int32_t>(frame.size());
    {
        const std::scoped_lock lock(_mutex);
        _message.resize(sizeof length);
        std::memcpy(_message.data(), &length, sizeof length);
        _message.insert(_message.end(), frame.begin(), frame.end());
    }
    _posted.notify_one();
}

void FrameSender::SendSkeletonAsyncLoop(const std::stop_token& stop) {
    std::vector<std::byte> message;
    while (!stop.stop_requested()) {
        try {
            const std::unique_ptr<TcpClient> client = TryConnectAsync(stop);
            while (client && TakeMessage(message, stop)) client->Write(message, stop);
        } catch (const std::exception& failure) {
            Log::Error(fmt::format("Failed in send skeleton loop. Error: {}, Stack: ", failure.what()));
        }
    }
}

std::unique_ptr<TcpClient> FrameSender::TryConnectAsync(const std::stop_token& stop) {
    using Clock = std::chrono::steady_clock;
    // The pause also follows a connection that was short, so a server that hangs up on us is not hammered.
    while (SleepFor(stop, std::max(_nextAttempt - Clock::now(), Clock::duration::zero()))) {
        _nextAttempt = Clock::now() + kAttemptInterval;
        std::unique_lock lock(_mutex);
        const Server server = _server;
        lock.unlock();

        std::unique_ptr<TcpClient> client = Connect(server, stop);
        if (!client) continue;
        Log::Info("Connected.");
        if (!client->Write(std::as_bytes(std::span(&server.Token, 1)), stop)) break;
        Log::Info("Initial token sent successfully!");
        return client;
    }
    Log::Info("Connection was cancelled by the user.");
    return nullptr;
}

bool FrameSender::TakeMessage(std::vector<std::byte>& message, const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    _posted.wait(lock, stop, [&] { return !_message.empty(); });
    if (stop.stop_requested()) return false;
    // Copied and not swapped, so that the poster's buffer keeps its size.
    message = _message;
    _message.clear();
    return true;
}

}  // namespace Kivra::Stage::SDK::WebServers
