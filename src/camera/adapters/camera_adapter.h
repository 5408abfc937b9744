#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "camera/i_camera_service.h"
#include "engine/render/texture.h"
#include "host/platform/adapter_registry.h"

namespace Kivra::Stage::SDK {
namespace CameraAdapters {

/// The base of a platform's camera: it keeps the settings, which survive a stop, and owns the feed. A subclass adds a
/// frame to the feed now and then while it streams.
class CameraAdapter : public ICameraService {
public:
    bool IsStreaming() const final { return _isStreaming; }
    bool HologramsEnabled() const final { return _hologramsEnabled; }
    void SetHologramsEnabled(bool enabled) override { _hologramsEnabled = enabled; }
    int PreviewWidth() const final { return _previewWidth; }
    void SetPreviewWidth(int width) final { _previewWidth = width; }
    int PreviewHeight() const final { return _previewHeight; }
    void SetPreviewHeight(int height) final { _previewHeight = height; }
    bool ExposureLock() const final { return _exposureLock; }
    void SetExposureLock(bool locked) override { _exposureLock = locked; }
    float ExposureBiasMin() const final { return _exposureBiasMin; }
    float ExposureBiasMax() const final { return _exposureBiasMax; }
    float ExposureBias() const final { return _exposureBias; }
    void SetExposureBias(float bias) override { _exposureBias = bias; }
    bool AutoFocus() const override { return _autoFocus; }
    void SetAutoFocus(bool enabled) override { _autoFocus = enabled; }
    std::shared_ptr<IVideoRecorder> Recorder() const override { return nullptr; }
    std::shared_ptr<ICameraCharacteristics> Characteristics() const override { return nullptr; }

    FeedPtr<CameraFrame> GetFeed() final { return _frames; }
    void StartStreaming(int maxWidth, int maxHeight, int fps, int jpgQuality, bool hologramsEnabled) override;
    void StopStreaming() override;

    // Everything from here on is for the main thread.

    // The values of the last start, as they were given.
    int MaxWidth() const { return _maxWidth; }
    int MaxHeight() const { return _maxHeight; }
    int FrameRate() const { return _frameRate; }
    int JpgQuality() const { return _jpgQuality; }

    virtual Engine::TexturePtr Frame() const { return nullptr; }
    virtual void SuspendStreaming() {}
    virtual void ResumeStreaming() {}
    virtual std::optional<std::vector<float>> GetLensIntrinsicCalibration();
    virtual void Start() {}
    virtual void Update() {}

protected:
    void SetExposureBiasRange(float min, float max);
    std::int64_t GetFrameId() { return ++_id; }

    /// These write to the host's log under the name of the most derived class.
    void Log(std::string_view text) const;
    void LogError(std::string_view text, std::string_view caller = __builtin_FUNCTION()) const;
    template <class T>
    T LogNotImplemented(std::string_view caller = __builtin_FUNCTION()) const {
        LogError("Not Implemeneted", caller);
        return {};
    }

private:
    std::atomic<std::int64_t> _id = 0;
    FeedPtr<CameraFrame> _frames;
    int _maxWidth = 0;
    int _maxHeight = 0;
    int _frameRate = 0;
    int _jpgQuality = 0;

    std::atomic<bool> _isStreaming = false;
    std::atomic<bool> _hologramsEnabled = false;
    std::atomic<int> _previewWidth = 1280;
    std::atomic<int> _previewHeight = 720;
    std::atomic<bool> _exposureLock = false;
    std::atomic<float> _exposureBiasMin = 0;
    std::atomic<float> _exposureBiasMax = 0;
    std::atomic<float> _exposureBias = 0;
    std::atomic<bool> _autoFocus = false;
};

/// For a platform without a camera: its streams stay empty.
class DefaultCameraAdapter final : public CameraAdapter {};

}  // namespace CameraAdapters

using CameraAdapterFactory = AdapterRegistry<CameraAdapters::CameraAdapter>;

template <>
inline CameraAdapterFactory::Rules CameraAdapterFactory::GetRules() {
    return {.Kind = "Camera", .Default = ClassOf<CameraAdapters::DefaultCameraAdapter>(), .FallsBackOnFailure = true};
}

}  // namespace Kivra::Stage::SDK
