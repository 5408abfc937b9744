#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "protocol/velmo.h"

namespace Kivra::Stage::SDK {

class RegistryView;

namespace Clients {
class CalibrationClient;
}

/// Asks the vision server to calibrate a headset against its cameras, and follows the progress. Each run
/// has a thread of its own, which the destructor stops. Any thread; nothing here waits for the network.
class DeviceCalibration {
public:
    /// The view must outlive this.
    explicit DeviceCalibration(const RegistryView& registry) : _registry(registry) {}

    /// Starts a run, also beside one that is under way for the same device.
    void StartDeviceCaibration(const GRPC::Velmo::DeviceInfo& deviceInfo);
    /// Cancels the run that was started last for that device.
    void StopDeviceCaibration(const GRPC::Velmo::DeviceInfo& deviceInfo);

    /// What the server reported last, in any run; 0 before that and never reset.
    double CalibrationProgress() const { return _progress; }

    /// A connection to the first component that offers calibration; null, with a warning, when none does.
    std::unique_ptr<Clients::CalibrationClient> GetCalibrationClient() const;

private:
    struct Run {
        GRPC::Velmo::DeviceInfo Device;
        bool IsLatest = true;
        std::atomic<bool> HasEnded = false;
        std::jthread Thread;
    };

    void Calibrate(const GRPC::Velmo::DeviceInfo& deviceInfo, const std::stop_token& stop);
    Run* FindLatest(const GRPC::Velmo::DeviceInfo& deviceInfo);

    const RegistryView& _registry;
    std::atomic<double> _progress = 0;
    std::mutex _mutex;
    std::list<Run> _runs;
};

}  // namespace Kivra::Stage::SDK
