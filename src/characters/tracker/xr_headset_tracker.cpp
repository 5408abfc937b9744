/*
 * Keeps one Tracker per registered XR headset and, on every update, carries each head from the
 * headset's world into this one by way of the anchors. Changes in the registry arrive through a
 * subscription and are handled on the update, where OnRegistrationChanged matches _trackers to the
 * devices. Update only reads the newest matrices, so it does not wait for a headset.
 */
#include "characters/tracker/xr_headset_tracker.h"

#include <fmt/chrono.h>

#include <algorithm>

#include "characters/objects/object_transform_consumer.h"
#include "characters/tracker/tracker.h"
#include "engine/reflection/members.h"
#include "host/entry/service_container.h"
#include "host/entry/service_manager.h"
#include "host/registry/device.h"
#include "host/scene/transform_extensions.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Stage::SDK::Tracker {

using namespace Engine;

void XRHeadsetTracker::Describe(Members& members) {
    members.Field("ExportToFile", &XRHeadsetTracker::ExportToFile);
    members.Field("FilePath", &XRHeadsetTracker::FilePath, Access::LocalWrite);
}

// Defined here because destroying the unique_ptrs in _trackers needs the complete Tracker, which
// the header only declares.
XRHeadsetTracker::XRHeadsetTracker() = default;
XRHeadsetTracker::~XRHeadsetTracker() = default;

void XRHeadsetTracker::OnEnable() {
    _startTime = fmt::localtime(std::time(nullptr));
    const Ref<ServiceManager> manager = ServiceManager::Instance();
    if (!manager) return;
    _registrationChanges = manager->OnRegistrationChanged.Subscribe([self = Ref<XRHeadsetTracker>(this)] {
        // By the time the queued call runs, the component may be destroyed or disabled, hence both
        // tests.
        StageThread::InvokeOnUpdate([self] {
            if (self && self->IsRunning()) self->OnRegistrationChanged();
        });
    });
    // Picks up headsets registered earlier. Subscribing first means that no change falls in
    // between.
    OnRegistrationChanged();
}

void XRHeadsetTracker::OnDisable() {
    _registrationChanges.Cancel();
    Clear();
}

void XRHeadsetTracker::Clear() { _trackers.clear(); }

void XRHeadsetTracker::OnRegistrationChanged() {
    std::vector<std::shared_ptr<Clients::Device>> headsets;
    // Without a server the list stays empty, and the last step then drops every tracker.
    if (const auto server = ServiceManager::Server()) headsets = server->Devices();
    std::erase_if(headsets, [](const auto& device) { return !device->IsXRDevice(); });

    for (const auto& headset : headsets) {
        // Compares device pointers. A tracker that has ended by itself still counts, so its
        // headset gets no new one while the same device object stays registered.
        if (std::ranges::find(_trackers, headset, &Tracker::Device) != _trackers.end()) continue;
        _trackers.push_back(std::make_unique<Tracker>(headset));
    }
    std::erase_if(_trackers, [&](const auto& tracker) { return std::ranges::count(headsets, tracker->Device()) == 0; });
}

void XRHeadsetTracker::Update() {
    if (_trackers.empty()) return;
    const Ref<AnchorService> anchors = AnchorService::Instance();
    const Ref<Node> anchor = anchors ? anchors->FirstAnchor() : nullptr;
    // Without an anchor here, heads are placed as if it stood at the world's origin.
    const Mat4 anchorToWorld = anchor ? anchor->LocalToWorld() : kIdentity;
    const Ref<ObjectTransformConsumer> objects = ObjectTransformConsumer::Instance();

    for (const auto& tracker : _trackers) {
        const Clients::Device& device = *tracker->Device();
        const Tracker::Matrices latest = tracker->Latest();
        // The right factor applies first. A camera at (1, 2, 3) and an unrotated anchor at (1, 0,
        // 3) give (0, 2, 0); with this device's anchor unrotated at (5, 0, 0), the head appears at
        // (5, 2, 0).
        const Mat4 cameraToAnchor = latest.WorldToAnchor * latest.CameraToWorld;
        if (ExportToFile) {
            _log.Append(TrackLog::FileOf(FilePath, device.Descriptor().name(), _startTime), Time().Now,
                        {TranslationOf(cameraToAnchor), RotationOf(cameraToAnchor)});
        }
        // The wearer's own head would only trail behind the eyes and get in their way.
        if (objects && !device.IsLocalDevice()) {
            const Decomposed head = Decompose(anchorToWorld * cameraToAnchor);
            objects->OnObject({device.Id(), "XR", head.Translation, head.Rotation, head.Scale});
        }
    }
}

}  // namespace Kivra::Stage::SDK::Tracker
