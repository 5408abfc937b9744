#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Kivra::Stage::SDK::WebServers {

/// Serves one video file on port 8080, whatever path is asked for; 404 while it does not exist. A file that is still
/// being written is sent as far as it has come.
class SimpleHTTPServer {
public:
    static constexpr int kPort = 8080;

    /// Listens on the loopback and on `lanAddress`, which is the device's own when empty. An address on which it cannot
    /// listen is logged.
    explicit SimpleHTTPServer(const std::filesystem::path& path, const std::string& lanAddress = "");
    ~SimpleHTTPServer();

    /// Ends the transfers under way, and returns when its threads have.
    void Stop();

private:
    class Listener;

    std::vector<std::unique_ptr<Listener>> _listeners;
};

/// Runs the server from the scene's start until the application quits. The application quits with this component.
class SimpleHTTPServerComponent final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    // Both are read at the start, and cannot be set from the network.
    std::string FilePath;
    std::string LanAddress;

    /// Asks the application to quit.
    void StopServer();

private:
    void Start() override { _server = std::make_unique<SimpleHTTPServer>(FilePath, LanAddress); }
    void OnQuit() override { _server.reset(); }
    void OnDestroy() override { StopServer(); }

    std::unique_ptr<SimpleHTTPServer> _server;
};

}  // namespace Kivra::Stage::SDK::WebServers
