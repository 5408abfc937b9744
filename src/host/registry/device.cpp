#include "host/registry/device.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "host/discovery/network_utils.h"
#include "host/dispatch/stage_thread.h"
#include "host/transport/channel.h"

namespace Kivra::Stage::SDK::Clients {

Device::Device(bool isLocalDevice, GRPC::Bralt::ComponentDescriptor descriptor)
    : _descriptor(std::move(descriptor)),
      _isLocalDevice(isLocalDevice),
      _channel(MakeChannel(EndPoint())),
      _anchorClient(GRPC::Lumo::AnchorService::NewStub(_channel)) {}

std::string Device::EndPoint() const { return FormatEndPoint(Address(), Port()); }

bool Device::IsXRDevice() const { return std::ranges::count(XRDeviceTypes, Platform()) > 0 && !IsMobileDevice(); }

bool Device::IsMobileDevice() const {
    return Platform() == Core::PlatformType::Android || _descriptor.name().find("Galaxy") != std::string::npos;
}

GRPC::Lumo::StageService::Stub& Device::StageClient() {
    std::call_once(_stageClientMade, [this] {
        StageThread::Log().Info(
            fmt::format("DeviceClient - {}@{}: Connecting to StageService.", _descriptor.name(), EndPoint()));
        _stageClient = GRPC::Lumo::StageService::NewStub(_channel);
    });
    return *_stageClient;
}

}  // namespace Kivra::Stage::SDK::Clients
