/*
 * Fills the adapter factories when the component awakes, then judges the connection by the length
 * of each frame. Update chooses between leaving things alone, asking for a reconnection and
 * disconnecting, and its one piece of state is the count of slow frames in a row. Both reactions
 * look up the service manager at that moment and do nothing when there is none.
 */
#include "app/platform/platform_initializer.h"

#include "app/platform/vive_hands_adapter_wave.h"
#include "app/platform/xr_boundary_adapter.h"
#include "camera/adapters/android_camera_adapter.h"
#include "camera/adapters/desktop_camera_adapter.h"
#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "host/entry/service_manager.h"
#include "protocol/core.h"

namespace Kivra::Stage::SDK {
namespace {

void OnTrackingLost() {
    Engine::Log::Info("OnTrackingLost fired, diconnecting from server");
    if (const auto manager = ServiceManager::Instance()) manager->Disconnect();
}

void OnTrackingAcquired() {
    Engine::Log::Info("OnTrackingAcquired fired, re-connecting from server");
    if (const auto manager = ServiceManager::Instance()) manager->Reconnect();
}

}  // namespace

void PlatformInitializer::Describe(Engine::Members& members) {
    members.Field("DeadlineWithoutRender", &PlatformInitializer::DeadlineWithoutRender);
    members.Field("RepeatingFramesWithoutRender", &PlatformInitializer::RepeatingFramesWithoutRender);
}

// The tethered platforms share the desktop camera with the PC and HtcVive. HtcFocus3 is the one
// platform that also gets a boundary and a hands adapter here.
void PlatformInitializer::Awake() {
    using CameraAdapters::AndroidCameraAdapter;
    using CameraAdapters::DesktopCameraAdapter;
    CameraAdapterFactory::Register<AndroidCameraAdapter>(PlatformType::Android);
    CameraAdapterFactory::Register<AndroidCameraAdapter>(PlatformType::OculusQuest);
    CameraAdapterFactory::Register<DesktopCameraAdapter>(PlatformType::HtcVive);
    CameraAdapterFactory::Register<DesktopCameraAdapter>(PlatformType::PC);
    CameraAdapterFactory::Register<DesktopCameraAdapter>(PlatformType::OpenXrTethered);
    CameraAdapterFactory::Register<DesktopCameraAdapter>(PlatformType::OvrTethered);
    CameraAdapterFactory::Register<AndroidCameraAdapter>(PlatformType::HtcFocus3);
    BoundaryAdapterFactory::Register<BoundaryAdapters::XRBoundaryAdapter>(PlatformType::HtcFocus3);
    HandsAdapterFactory::Register<HandsAdapters::ViveHandsAdapterWave>(PlatformType::HtcFocus3);
}

// With the defaults, slow frames of 0.12 s raise the count to 1, 2 and 3 without effect; the
// fourth makes it 4 > 3 and disconnects. One fast frame in between starts the count again. While
// disconnected, slow frames do nothing, and Reconnect is called on each fast frame until the
// connection is reported, so it must bear repeated calls.
void PlatformInitializer::Update() {
    const bool isSlow = Time().Delta > DeadlineWithoutRender;
    if (!ServiceManager::IsConnected()) {
        if (!isSlow) OnTrackingAcquired();
    } else if (!isSlow) {
        _currentRepeatingFramesWithoutRender = 0;
    } else if (++_currentRepeatingFramesWithoutRender > RepeatingFramesWithoutRender) {
        _currentRepeatingFramesWithoutRender = 0;
        OnTrackingLost();
    }
}

}  // namespace Kivra::Stage::SDK
