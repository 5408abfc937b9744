#include "support/peers/network_test.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "host/discovery/network_utils.h"
#include "support/engine/within.h"

namespace Kivra::Testing {
namespace {

class DirectLog : public Stage::SDK::ILog {
    void Info(std::string_view text) override { Engine::Log::Info(text); }
    void Warning(std::string_view text) override { Engine::Log::Warning(text); }
    void Error(std::string_view text) override { Engine::Log::Error(text); }
};

bool SetLoopbackUp(bool up) {
    ifreq request{};
    std::string_view("lo").copy(request.ifr_name, IFNAMSIZ);
    request.ifr_flags = IFF_LOOPBACK | (up ? IFF_UP : 0);
    const int control = socket(AF_INET, SOCK_DGRAM, 0);
    const bool done = ioctl(control, SIOCSIFFLAGS, &request) == 0;
    close(control);
    return done;
}

}  // namespace

bool Eventually(const std::function<bool()>& condition, std::chrono::seconds timeout) {
    return Within(condition, timeout);
}

NetworkTest::NetworkTest() : Dispatcher(std::make_shared<DirectLog>()) {}

bool NetworkTest::Logs(std::string_view text, int count) const {
    return Eventually([&] { return Log.Count(text) >= count; });
}

CutLink::CutLink() {
    if (NetworkUtils::GetLocalIPAddress().ToString() != "10.77.0.1" || !SetLoopbackUp(false)) {
        throw std::runtime_error("A link can only be cut inside scripts/lan.");
    }
}

CutLink::~CutLink() { SetLoopbackUp(true); }

}  // namespace Kivra::Testing
