#include "camera/web/simple_http_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "host/discovery/network_utils.h"

namespace Kivra::Stage::SDK::WebServers {
namespace {

constexpr std::size_t kBlockSize = 524288;

bool SendBlock(std::ifstream& file, httplib::DataSink& sink) {
    std::string block(kBlockSize, '\0');
    file.read(block.data(), std::ssize(block));
    if (file.bad() || (file.gcount() > 0 && !sink.write(block.data(), file.gcount()))) {
        Engine::Log::Error("SimpleHTTPServer could not send the whole file.");
        return false;
    }
    if (file.eof()) sink.done();
    return true;
}

void Serve(const std::filesystem::path& path, httplib::Response& response) {
    const auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    const bool exists = file->is_open() && std::filesystem::is_regular_file(path);
    response.status = exists ? 200 : 404;
    if (!exists) return;
    response.set_chunked_content_provider(
        "video/mp4", [file](std::size_t, httplib::DataSink& sink) { return SendBlock(*file, sink); });
}

}  // namespace

class SimpleHTTPServer::Listener {
public:
    Listener(const std::string& address, const std::filesystem::path& path) {
        _http.set_pre_routing_handler([path](const httplib::Request&, httplib::Response& response) {
            Serve(path, response);
            return httplib::Server::HandlerResponse::Handled;
        });
        _http.set_keep_alive_max_count(1);
        // The library's own options would share a taken port in silence.
        _http.set_socket_options([](int socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        if (!_http.bind_to_port(address, kPort))
            throw std::runtime_error(fmt::format("SimpleHTTPServer cannot listen on {}:{}", address, kPort));
        _thread = std::jthread([this] {
            _http.listen_after_bind();
            _hasEnded = true;
        });
    }

    ~Listener() {
        // A server that does not run yet would miss the stop.
        while (!_http.is_running() && !_hasEnded) std::this_thread::yield();
        _http.stop();
    }

private:
    httplib::Server _http;
    std::atomic<bool> _hasEnded = false;
    std::jthread _thread;
};

SimpleHTTPServer::SimpleHTTPServer(const std::filesystem::path& path, const std::string& lanAddress) {
    std::set<std::string> addresses{"127.0.0.1"};
    Engine::RunGuarded(
        [&] { addresses.insert(lanAddress.empty() ? NetworkUtils::GetLocalIPAddress().ToString() : lanAddress); });
    for (const std::string& address : addresses) {
        Engine::RunGuarded([&] { _listeners.push_back(std::make_unique<Listener>(address, path)); });
    }
}

SimpleHTTPServer::~SimpleHTTPServer() = default;

void SimpleHTTPServer::Stop() { _listeners.clear(); }

void SimpleHTTPServerComponent::Describe(Engine::Members& members) {
    members.Field("FilePath", &SimpleHTTPServerComponent::FilePath, Engine::Access::LocalWrite);
    members.Field("LanAddress", &SimpleHTTPServerComponent::LanAddress, Engine::Access::LocalWrite);
}

void SimpleHTTPServerComponent::StopServer() { GetScene().RequestQuit(); }

}  // namespace Kivra::Stage::SDK::WebServers
