#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Kivra::Stage::SDK::WebServers {

class TcpClient;

/// Keeps a connection to a skeleton web server, on a thread of its own, and sends it the newest frame.
///
/// Each connection begins with the 8 bytes of the token; each frame follows its length, a 32-bit integer. Both are
/// little-endian. Attempts to connect are a second apart. Destruction closes the connection and waits for nothing
/// outside the process, so the last frame may be cut short.
class FrameSender {
public:
    struct Server {
        std::string Host;
        int Port = 0;
        std::int64_t Token = 0;
    };

    explicit FrameSender(Server server);

    /// Counts from the next attempt to connect.
    void SetServer(const std::string& host, int port, std::int64_t token);

    /// Copies the frame over one that is still waiting. It allocates only for a frame larger than any before.
    void Post(std::span<const std::byte> frame);

private:
    void SendSkeletonAsyncLoop(const std::stop_token& stop);
    /// None after a stop request.
    std::unique_ptr<TcpClient> TryConnectAsync(const std::stop_token& stop);
    /// False after a stop request.
    bool TakeMessage(std::vector<std::byte>& message, const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _posted;
    Server _server;
    /// With its length in front. Empty while no frame waits.
    std::vector<std::byte> _message;

    std::chrono::steady_clock::time_point _nextAttempt;
    std::jthread _thread;
};

}  // namespace Kivra::Stage::SDK::WebServers
