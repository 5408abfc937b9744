#include "host/registration/embedded/pico_bralt.h"

#include "host/discovery/config.h"
#include "host/registration/embedded/registration_server.h"

namespace Kivra::Discovery {

PicoBralt::PicoBralt() = default;

PicoBralt::~PicoBralt() { Stop().Wait(); }

Stage::SDK::Task<> PicoBralt::Start(int discoveryPort) {
    return _worker.Post([this, discoveryPort] {
        _registrationService = ComponentRegistrationFactory::CreateServer();
        Config::DiscoveryConfig& config = ConfigLoader::Instance().Discovery;
        if (discoveryPort > 0) config.DiscoveryPort = discoveryPort;
        _discoveryServer.Start(config, true);
    });
}

Stage::SDK::Task<> PicoBralt::Stop() {
    // Here and not on the worker, which may be busy with the probe that this ends.
    _discoveryServer.Stop();
    return _worker.Post([this] { _registrationService.reset(); });
}

}  // namespace Kivra::Discovery
