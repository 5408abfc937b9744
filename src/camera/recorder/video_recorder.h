#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "camera/android/native_camera.h"
#include "camera/recorder/i_video_recorder.h"
#include "camera/recorder/video_files.h"
#include "engine/reflection/class_of.h"

namespace Kivra::Stage::SDK::CameraAdapters::Android {

/// The recorder of an Android device, over its camera plugin. The files are in "DCIM" under the persistent data folder.
class VideoRecorder final : public IVideoRecorder {
public:
    static void Describe(Engine::Members& members);

    /// Throws when the plugin cannot be reached.
    VideoRecorder();
    /// Completes the file of a recording that is under way.
    ~VideoRecorder() override;

    const Engine::ClassInfo& Class() const override { return Engine::ClassOf<VideoRecorder>(); }
    const std::shared_ptr<NativeCamera>& nativeCamera() const { return _natCam; }

    bool IsRecording() const override { return _natCam->IsRecording(); }
    bool IsRecordingReady() const override { return _natCam->IsRecordingReady(); }
    /// There is a recording to stop.
    bool IsInUse() const { return IsRecording() || IsRecordingReady(); }
    std::optional<VideoRecordingSetting> CurrentSetting() const override;
    const std::vector<VideoRecordingSetting>& Settings() const override { return _settings; }

    bool AutoExposureEnabled() const override { return _natCam->Get(Property::AutoExposureEnabled); }
    void SetAutoExposureEnabled(bool enabled) override { _natCam->Set(Property::AutoExposureEnabled, enabled); }
    std::int64_t SensorExposureTime() const override { return _natCam->Get(Property::SensorExposureTime); }
    void SetSensorExposureTime(std::int64_t time) override { _natCam->Set(Property::SensorExposureTime, time); }
    int SensorSensitivity() const override { return _natCam->Get(Property::SensorSensitivity); }
    void SetSensorSensitivity(int sensitivity) override { _natCam->Set(Property::SensorSensitivity, sensitivity); }

    std::string StartRecording(const std::string& fileName, bool useBestSetting, const std::string& cameraId, int width,
                               int height, int fps, float maxDuration) override;
    void StartMediaRecoder(double delay) override;
    void StopRecording() override;

    ChunkFeed DownloadFile(const std::string& fileName, int packetSize) override;
    ChunkFeed GetRecorderStream() override;
    void DeleteAllVideos() override;
    std::vector<std::string> GetAllVideoFiles() override { return _files.List(); }

    /// Both write to the host's log under the name of this class.
    static void Log(std::string_view text);
    static void LogError(std::string_view text, std::string_view caller = __builtin_FUNCTION());

private:
    /// A recording whose media recorder has been started, as a live tail needs to know it.
    struct Take {
        std::string Path;
        std::size_t ChunkSize;
        VideoFiles::Finished IsFinished;
    };

    const CameraDevice* ChooseCamera(const std::string& cameraId) const;
    std::string Prepare(const std::string& fileName, const CameraDevice& camera, const CameraSetting& mode,
                        float maxDuration);
    void SetCurrentSetting(std::optional<VideoRecordingSetting> setting);
    void BeginTail();
    void EndTake();

    const std::shared_ptr<NativeCamera> _natCam;
    std::vector<VideoRecordingSetting> _settings;

    /// Its own lock, because the frame reads it while a start or a stop holds the other.
    mutable std::mutex _settingMutex;
    std::optional<VideoRecordingSetting> _currentSetting;

    /// Held throughout a start or a stop.
    std::mutex _mutex;
    std::optional<Take> _take;
    ChunkFeed _recorderStream;

    VideoFiles _files;
};

}  // namespace Kivra::Stage::SDK::CameraAdapters::Android
