#include "scene_services/mirror/sync_fields.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "host/entry/service_container.h"
#include "host/entry/service_manager.h"
#include "host/registry/device.h"
#include "host/scene/component_extensions.h"
#include "host/values/raw_value.h"
#include "scene_services/mirror/peer_mirror.h"

namespace Kivra::Stage::SDK::Utilities {
namespace {

/// What a text is taken to have been before the first comparison.
constexpr const char* kNoSet = "NoSet";

template <class T>
constexpr bool kIsArray = false;
template <class T>
constexpr bool kIsArray<std::vector<T>> = true;

bool IsMirrored(const Engine::Member& field) {
    const bool isArray = std::visit([]<class T>(const T&) { return kIsArray<T>; }, field.Zero());
    return field.IsWritableRemotely() && !isArray && !field.Holds<Engine::Ref<Engine::Object>>() &&
           !field.Holds<Engine::OpaqueValue>();
}

std::string Encode(const Engine::Value& value) {
    const auto* choice = std::get_if<Engine::EnumValue>(&value);
    return ConvertToByteString(choice ? Engine::Value(choice->Number) : value);
}

}  // namespace

void SyncFields::Describe(Engine::Members& members) {
    members.Field("component", &SyncFields::component);
    members.Field("UpdateInterval", &SyncFields::UpdateInterval);
}

SyncFields::SyncFields() = default;
SyncFields::~SyncFields() = default;

void SyncFields::Start() {
    if (!component) {
        Engine::Log::Error("Failed in SyncFields. Error: component not set!");
        SetEnabled(false);
        return;
    }
    _goPath = GetFullPath(GetNode());
    _componentTypeName = component->ClassName();
    for (const Engine::Member* field : component->Class().Fields()) {
        if (!IsMirrored(*field)) continue;
        _valueByField.push_back({field});
        if (field->Holds<std::string>()) _valueByField.back().LastValue = kNoSet;
    }
}

void SyncFields::Update() {
    if (!component || Time().Now - _lastUpdate < UpdateInterval) return;
    _lastUpdate = Time().Now;

    std::vector<FieldChange> changes;
    for (auto& [field, lastValue] : _valueByField) {
        std::string value = Encode(field->Get(*component));
        if (std::exchange(lastValue, value) != value) changes.push_back({field->Name(), std::move(value)});
    }
    if (changes.empty() && _peers.empty()) return;

    FollowDevices();
    if (changes.empty()) return;
    for (const auto& peer : _peers) peer->Send(changes);
}

/// Leaves one mirror for each other device that is registered now.
void SyncFields::FollowDevices() {
    std::vector<std::shared_ptr<Clients::Device>> devices;
    if (const auto server = ServiceManager::Server()) devices = server->Devices();
    std::erase_if(_peers,
                  [&](const auto& peer) { return std::ranges::find(devices, peer->Device()) == devices.end(); });
    for (const auto& device : devices) {
        if (device->IsLocalDevice() || std::ranges::find(_peers, device, &PeerMirror::Device) != _peers.end()) continue;
        _peers.push_back(std::make_unique<PeerMirror>(device, _goPath, _componentTypeName));
    }
}

}  // namespace Kivra::Stage::SDK::Utilities
