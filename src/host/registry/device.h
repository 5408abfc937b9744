#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "protocol/bralt.h"
#include "protocol/lumo_services.h"

namespace Kivra::Stage::SDK::Clients {

/// A registered headset or game server, this one included, and the way to its services. Any thread.
/// Whoever has a call open keeps a pointer to the device, since the registry may drop it at any time.
///
/// Slow to compile: include this in source files only. registry_view.h declares the name.
class Device {
public:
    static constexpr std::array XRDeviceTypes{Core::PlatformType::HoloLens,    Core::PlatformType::HoloLens2,
                                              Core::PlatformType::HtcVive,     Core::PlatformType::MagicLeap,
                                              Core::PlatformType::OculusQuest, Core::PlatformType::OculusRift};

    /// Nothing is sent before the first call.
    Device(bool isLocalDevice, GRPC::Bralt::ComponentDescriptor descriptor);

    bool IsLocalDevice() const { return _isLocalDevice; }
    /// The entry as it was announced.
    const GRPC::Bralt::ComponentDescriptor& Descriptor() const { return _descriptor; }
    const std::string& Id() const { return _descriptor.id(); }
    const std::string& Address() const { return _descriptor.ip(); }
    int Port() const { return _descriptor.port(); }
    Core::PlatformType Platform() const { return _descriptor.platform(); }
    std::string EndPoint() const;

    /// One of XRDeviceTypes, unless its name gives it away as a phone.
    bool IsXRDevice() const;
    bool IsMobileDevice() const;

    const std::shared_ptr<grpc::Channel>& Channel() const { return _channel; }
    /// Made by the first caller.
    GRPC::Lumo::StageService::Stub& StageClient();
    GRPC::Lumo::AnchorService::Stub& AnchorClient() { return *_anchorClient; }

private:
    const GRPC::Bralt::ComponentDescriptor _descriptor;
    const bool _isLocalDevice;
    const std::shared_ptr<grpc::Channel> _channel;
    std::once_flag _stageClientMade;
    std::unique_ptr<GRPC::Lumo::StageService::Stub> _stageClient;
    const std::unique_ptr<GRPC::Lumo::AnchorService::Stub> _anchorClient;
};

}  // namespace Kivra::Stage::SDK::Clients
