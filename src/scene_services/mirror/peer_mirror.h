#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/dispatch/worker.h"

namespace Kivra::Stage::SDK::Clients {
class Device;
}

namespace Kivra::Stage::SDK::Utilities {

struct FieldChange {
    std::string Name;
    /// In the raw value encoding.
    std::string Value;
};

/// Writes field changes to one component on one other device. Each device has a thread of its own, so one that is dead
/// or frozen holds back neither the frame nor the other devices. Destruction cancels what is under way.
class PeerMirror {
public:
    PeerMirror(std::shared_ptr<Clients::Device> device, std::string nodePath, std::string componentType);

    const std::shared_ptr<Clients::Device>& Device() const { return _device; }

    /// Never waits. While the device is slow to answer, a field's newer value replaces the one still waiting.
    void Send(const std::vector<FieldChange>& changes);

private:
    void Deliver();
    std::int64_t FindComponent();
    void Write(std::int64_t componentId, const std::vector<FieldChange>& changes);

    const std::shared_ptr<Clients::Device> _device;
    const std::string _nodePath;
    const std::string _componentType;
    std::mutex _mutex;
    std::vector<FieldChange> _waiting;
    Worker _worker;
};

}  // namespace Kivra::Stage::SDK::Utilities
