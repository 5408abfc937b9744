#pragma once

#include <memory>

#include "host/discovery/discovery_server.h"
#include "host/dispatch/task.h"
#include "host/dispatch/worker.h"

namespace Kivra::Discovery {

class RegistrationServer;

/// A Bralt inside this process, enough for a small installation: the registry and the discovery
/// responder. It is started once. Neither operation blocks; their tasks end on a thread of this object,
/// so a continuation must not destroy it. The destructor stops both servers and waits for them.
class PicoBralt {
public:
    PicoBralt();
    ~PicoBralt();

    /// Serves the registry at once and answers discovery after the probe for another responder, which
    /// ends the process when it finds one. A `discoveryPort` above 0 replaces the configured one for the
    /// whole process. The task faults when a port is taken.
    Stage::SDK::Task<> Start(int discoveryPort);

    /// Also cuts a probe short. The task completes when both ports are free.
    Stage::SDK::Task<> Stop();

private:
    DiscoveryServer _discoveryServer;
    std::unique_ptr<RegistrationServer> _registrationService;
    Stage::SDK::Worker _worker;
};

}  // namespace Kivra::Discovery
