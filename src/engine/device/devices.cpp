#include "engine/device/devices.h"

#include <list>
#include <mutex>

namespace Kivra::Engine {
namespace {

struct Installed {
    std::type_index Interface;
    std::shared_ptr<void> Device;
};

std::mutex devicesMutex;
/// The latest first.
std::list<Installed> devices;

}  // namespace

Subscription Detail::InstallDevice(std::type_index interface, std::shared_ptr<void> device) {
    const std::lock_guard lock(devicesMutex);
    devices.push_front({interface, std::move(device)});
    return Subscription([entry = devices.begin()] {
        // The device dies after the lock is released, as its destructor may wait for a thread that looks for others.
        std::list<Installed> removed;
        const std::lock_guard removal(devicesMutex);
        removed.splice(removed.end(), devices, entry);
    });
}

std::shared_ptr<void> Detail::FindDevice(std::type_index interface) {
    const std::lock_guard lock(devicesMutex);
    for (const Installed& entry : devices) {
        if (entry.Interface == interface) return entry.Device;
    }
    return nullptr;
}

}  // namespace Kivra::Engine
