#include "host/entry/own_entry.h"

#include "host/entry/host_network.h"

namespace Kivra::Stage::SDK {
namespace {

/// The hand-skeleton and debug services are served too, but not announced.
constexpr const char* kAnnouncedServices[] = {"GameService",   "StageService",  "DrawService",
                                              "AnchorService", "CameraService", "RenderService"};

}  // namespace

OwnEntry::OwnEntry(const std::string& deviceId, const std::string& deviceName, const IPEndPoint& endPoint) {
    _entry.set_id(deviceId);
    _entry.set_name(deviceName);
    _entry.set_ip(endPoint.Address.ToString());
    _entry.set_port(endPoint.Port);
    for (const char* service : kAnnouncedServices) _entry.add_services(service);
    _entry.set_macaddress(GetMacAddress());
}

GRPC::Bralt::ComponentDescriptor OwnEntry::Get() const {
    std::scoped_lock lock(_mutex);
    return _entry;
}

void OwnEntry::SetType(GRPC::Bralt::ComponentType type) {
    std::scoped_lock lock(_mutex);
    _entry.set_type(type);
}

void OwnEntry::SetPlatform(PlatformType platform) {
    std::scoped_lock lock(_mutex);
    _entry.set_platform(platform);
}

void OwnEntry::SetBatteryLevel(float level) {
    std::scoped_lock lock(_mutex);
    _entry.set_batterylevel(level);
}

}  // namespace Kivra::Stage::SDK
