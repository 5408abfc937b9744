/*
 * Keeps the settings and the feed that platform cameras share. A start stores its settings and
 * opens a new feed, and a stop completes that feed. In the wrong state, either call logs an error
 * and changes nothing.
 */
#include "camera/adapters/camera_adapter.h"

#include "host/scene/singleton.h"

namespace Kivra::Stage::SDK::CameraAdapters {
namespace {

/// Enough to ride out a hiccup of the network, and too few for a slow caller to fall far behind.
constexpr std::size_t kWaitingFrames = 4;

}  // namespace

void CameraAdapter::StartStreaming(int maxWidth, int maxHeight, int fps, int jpgQuality, bool hologramsEnabled) {
    if (IsStreaming()) return LogError("The camera is already streaming");
    // A reader that still holds the last stream's feed gets none of the new frames and must call
    // GetFeed again.
    _frames = MakeLiveFeed<CameraFrame>(kWaitingFrames);
    _maxWidth = maxWidth;
    _maxHeight = maxHeight;
    _frameRate = fps;
    _jpgQuality = jpgQuality;
    // This call is virtual, so a subclass's override runs here while IsStreaming still returns
    // false.
    SetHologramsEnabled(hologramsEnabled);
    _isStreaming = true;
}

void CameraAdapter::StopStreaming() {
    if (!IsStreaming()) return LogError("The camera is not streaming");
    _frames->CompleteAdding();
    _isStreaming = false;
}

std::optional<std::vector<float>> CameraAdapter::GetLensIntrinsicCalibration() {
    return LogNotImplemented<std::optional<std::vector<float>>>();
}

void CameraAdapter::SetExposureBiasRange(float min, float max) {
    _exposureBiasMin = min;
    _exposureBiasMax = max;
}

void CameraAdapter::Log(std::string_view text) const { Detail::LogAs(typeid(*this), text); }

void CameraAdapter::LogError(std::string_view text, std::string_view caller) const {
    Detail::LogErrorAs(typeid(*this), text, caller);
}

}  // namespace Kivra::Stage::SDK::CameraAdapters
