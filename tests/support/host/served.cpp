#include "support/host/served.h"

#include <fmt/format.h>
#include <grpcpp/grpcpp.h>

#include "host/dispatch/stage_log.h"

namespace Kivra::Testing {

Served::Served(std::function<void()> step)
    : _step(std::move(step)), _dispatcher(std::make_shared<Stage::SDK::StageLog>()) {}

std::shared_ptr<grpc::Channel> Served::Start() {
    _server.emplace(_adapters, "127.0.0.1", 0);
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    return grpc::CreateCustomChannel(fmt::format("127.0.0.1:{}", Port()), grpc::InsecureChannelCredentials(),
                                     arguments);
}

void Served::Stop() {
    Call([this] { _server.reset(); });
    _dispatcher.DrainFrame();
}

bool Served::Until(const std::function<bool()>& done) {
    return _dispatcher.DrainUntil([&] {
        if (done()) return true;
        if (_step) _step();
        return false;
    });
}

}  // namespace Kivra::Testing
