#include "host/registry/device_calibration.h"

#include <fmt/format.h>

#include <algorithm>

#include "host/dispatch/stage_thread.h"
#include "host/registry/calibration_client.h"
#include "host/registry/registry_view.h"
#include "host/transport/read_stream.h"

namespace Kivra::Stage::SDK {

using GRPC::Velmo::DeviceInfo;

void DeviceCalibration::StartDeviceCaibration(const DeviceInfo& deviceInfo) {
    StageThread::Log().Info(fmt::format("ServiceContainer Starting device calibration for ({})", deviceInfo.name()));
    const std::scoped_lock lock(_mutex);
    _runs.remove_if([](const Run& run) { return run.HasEnded.load(); });
    if (Run* earlier = FindLatest(deviceInfo)) earlier->IsLatest = false;

    Run& run = _runs.emplace_back(deviceInfo);
    run.Thread = std::jthread([this, &run](const std::stop_token& stop) {
        if (!stop.stop_requested()) Calibrate(run.Device, stop);
        run.HasEnded = true;
    });
}

void DeviceCalibration::StopDeviceCaibration(const DeviceInfo& deviceInfo) {
    StageThread::Log().Info("ServiceContainer Stopping device calibration");
    const std::scoped_lock lock(_mutex);
    if (Run* run = FindLatest(deviceInfo)) run->Thread.request_stop();
}

std::unique_ptr<Clients::CalibrationClient> DeviceCalibration::GetCalibrationClient() const {
    for (const auto& entry : _registry.ConnectedComponents()) {
        if (std::count(entry.services().begin(), entry.services().end(), "CalibrationService") > 0) {
            return std::make_unique<Clients::CalibrationClient>(entry.ip(), entry.port());
        }
    }
    StageThread::Log().Warning("No calibration service is registered to Bralt");
    return nullptr;
}

void DeviceCalibration::Calibrate(const DeviceInfo& deviceInfo, const std::stop_token& stop) {
    const auto connection = GetCalibrationClient();
    if (!connection) return;
    const auto status =
        ReadStream(*connection->Client(), &GRPC::Velmo::Calibration::Stub::PrepareAsyncRunCVtoDeviceCalibration,
                   deviceInfo, stop, [this](const auto& reply) { _progress = reply.progress(); });

    if (stop.stop_requested()) {
        StageThread::Log().Warning("Device calibration was canceled.");
    } else if (status.ok()) {
        StageThread::Log().Warning("Device calibration was closed.");
    } else {
        StageThread::Log().Error("Device calibration loop exception: " + StatusText(status));
    }
}

DeviceCalibration::Run* DeviceCalibration::FindLatest(const DeviceInfo& deviceInfo) {
    const auto found = std::ranges::find_if(_runs, [&](const Run& run) {
        return run.IsLatest && run.Device.name() == deviceInfo.name() &&
               run.Device.ipaddress() == deviceInfo.ipaddress();
    });
    return found == _runs.end() ? nullptr : &*found;
}

}  // namespace Kivra::Stage::SDK
