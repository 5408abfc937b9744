#pragma once

#include <mutex>
#include <stop_token>
#include <thread>

#include "host/discovery/config.h"

namespace Kivra::Discovery {

/// The answering side of discovery. It is started once; a stopped responder stays stopped.
class DiscoveryServer {
public:
    ~DiscoveryServer() { Stop(); }

    /// Blocks while it probes for another responder (4 seconds on a quiet LAN), then answers on a
    /// thread of its own. Throws when the port is taken.
    void Start(const Config::DiscoveryConfig& config, bool isExitUponOtherDiscovery);

    /// Frees the port. From another thread it also cuts a Start short that is still probing.
    void Stop();

    /// Two responders would split the installation in two. When one answers, this throws
    /// std::runtime_error or, if asked to, ends the process with exit code 1.
    static void CheckForOtherDiscovery(int port, bool isExitUponOtherDiscovery, const std::stop_token& stop = {});

private:
    std::stop_source _stop;
    std::mutex _mutex;
    std::jthread _listener;
};

}  // namespace Kivra::Discovery
