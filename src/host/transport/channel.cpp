#include "host/transport/channel.h"

#include <fmt/format.h>
#include <grpcpp/grpcpp.h>

#include <array>

#include "host/transport/dead_peers.h"

namespace Kivra {
namespace {

constexpr int kFirstRetryMs = 100;
constexpr int kLongestRetryMs = 1000;
constexpr int kConnectTimeoutMs = 3000;
constexpr std::chrono::milliseconds kStopCheckInterval{50};

}  // namespace

std::shared_ptr<grpc::Channel> MakeChannel(const std::string& endPoint) {
    grpc::ChannelArguments arguments;
    // By default the pause between attempts grows to two minutes, which no show can wait for.
    arguments.SetInt(GRPC_ARG_INITIAL_RECONNECT_BACKOFF_MS, kFirstRetryMs);
    arguments.SetInt(GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, kLongestRetryMs);
    // Despite its name, this is how long one attempt may take.
    arguments.SetInt(GRPC_ARG_MIN_RECONNECT_BACKOFF_MS, kConnectTimeoutMs);
    // A new channel must not inherit the dead connection of the one that it replaces.
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    // Peers are on the LAN, whatever proxy the environment names.
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    DetectDeadPeers(arguments);
    // The scheme keeps an announced address such as "unix:/path" from choosing another kind of socket.
    return grpc::CreateCustomChannel("dns:///" + endPoint, grpc::InsecureChannelCredentials(), arguments);
}

bool IsUsable(const std::shared_ptr<grpc::Channel>& channel) {
    if (!channel) return false;
    const auto state = channel->GetState(false);
    return state == GRPC_CHANNEL_READY || state == GRPC_CHANNEL_IDLE;
}

std::string_view StateName(grpc::Channel& channel) {
    static constexpr std::array kNames{"Idle", "Connecting", "Ready", "TransientFailure", "Shutdown"};
    return kNames.at(channel.GetState(false));
}

void WaitForConnection(grpc::Channel& channel, std::chrono::milliseconds timeout, const std::stop_token& stop) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < end) {
        if (channel.WaitForConnected(std::chrono::system_clock::now() + kStopCheckInterval)) return;
    }
}

std::string StatusText(const grpc::Status& status) {
    static constexpr std::array kNames{
        "OK",       "Cancelled",      "Unknown",          "InvalidArgument",   "DeadlineExceeded",
        "NotFound", "AlreadyExists",  "PermissionDenied", "ResourceExhausted", "FailedPrecondition",
        "Aborted",  "OutOfRange",     "Unimplemented",    "Internal",          "Unavailable",
        "DataLoss", "Unauthenticated"};
    const auto code = static_cast<std::size_t>(status.error_code());
    return fmt::format("Status(StatusCode={}, Detail=\"{}\")",
                       code < kNames.size() ? kNames[code] : std::to_string(code), status.error_message());
}

}  // namespace Kivra
