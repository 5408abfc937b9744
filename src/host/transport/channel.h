#pragma once

#include <chrono>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

namespace grpc {
class Channel;
class Status;
}  // namespace grpc

namespace Kivra {

/// Every channel of the runtime is made here: insecure, with a TCP connection of its own that is
/// opened by the first call. A peer that vanishes without a word fails the open calls with UNAVAILABLE
/// (see dead_peers.h), and one that comes back is tried again within about a second.
std::shared_ptr<grpc::Channel> MakeChannel(const std::string& endPoint);

/// The channel exists and is Ready or Idle, so a call has a chance.
bool IsUsable(const std::shared_ptr<grpc::Channel>& channel);

/// "Idle", "Connecting", "Ready", "TransientFailure" or "Shutdown".
std::string_view StateName(grpc::Channel& channel);

/// Connects and waits until the channel is Ready, the time is up or a stop is requested.
void WaitForConnection(grpc::Channel& channel, std::chrono::milliseconds timeout, const std::stop_token& stop);

/// A status as log lines and failures show it: Status(StatusCode=Unavailable, Detail="...").
std::string StatusText(const grpc::Status& status);

}  // namespace Kivra
