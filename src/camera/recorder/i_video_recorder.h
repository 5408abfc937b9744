#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "host/dispatch/feed.h"

namespace Kivra {
/// Its enumerators are in protocol/lumo_enums.h.
enum LensFacing : int;
}  // namespace Kivra

namespace Kivra::Stage::SDK {

/// A camera, and a mode in which it can record.
struct VideoRecordingSetting {
    std::string CameraId;
    int Width = 0;
    int Height = 0;
    int FrameRate = 0;
    Kivra::LensFacing LensFacing{};
    bool IsHighSpeed = false;

    bool operator==(const VideoRecordingSetting&) const = default;
    std::int32_t GetHashCode() const;
    /// As "1(Front): 1280x720@240HS".
    std::string ToString() const;
};

/// The bytes of a file, piece by piece. None is ever dropped: a full feed holds its reader up, and a closed one ends
/// it.
using ChunkFeed = FeedPtr<std::string>;

/// Records MP4 files and hands them out. The properties of its class are the fields that controllers reach by name.
///
/// Safe from any thread, but only the getters are quick enough for the main one.
class IVideoRecorder : public Engine::Reflectable {
public:
    virtual bool IsRecording() const = 0;
    /// From StartRecording until StopRecording.
    virtual bool IsRecordingReady() const = 0;
    /// Of the last start; nothing before the first, and after one for a mode that does not exist.
    virtual std::optional<VideoRecordingSetting> CurrentSetting() const = 0;
    /// Every mode of every camera.
    virtual const std::vector<VideoRecordingSetting>& Settings() const = 0;

    virtual bool AutoExposureEnabled() const = 0;
    virtual void SetAutoExposureEnabled(bool enabled) = 0;
    /// In nanoseconds.
    virtual std::int64_t SensorExposureTime() const = 0;
    virtual void SetSensorExposureTime(std::int64_t time) = 0;
    virtual int SensorSensitivity() const = 0;
    virtual void SetSensorSensitivity(int sensitivity) = 0;

    /// Prepares a recording of at most `maxDuration` seconds and takes the camera from the stream. It answers the path
    /// of the file; when it refuses, the path is empty and the log says why. An unknown camera means the first one, and
    /// `useBestSetting` the first one's best mode.
    virtual std::string StartRecording(const std::string& fileName, bool useBestSetting, const std::string& cameraId,
                                       int width, int height, int fps, float maxDuration) = 0;
    /// The prepared recording begins after `delay` seconds.
    virtual void StartMediaRecoder(double delay) = 0;
    /// Completes the file and gives the camera back.
    virtual void StopRecording() = 0;

    /// Empty for a name that GetAllVideoFiles does not list. It ends with a failure when a listed file cannot be read
    /// to its end.
    virtual ChunkFeed DownloadFile(const std::string& fileName, int packetSize) = 0;
    /// The live tail: the whole file of the recording under way, or of the next, as it grows. It ends after the last
    /// byte of the stopped recording, or when another is asked for.
    virtual ChunkFeed GetRecorderStream() = 0;

    /// Throws at the first file that cannot be deleted.
    virtual void DeleteAllVideos() = 0;
    /// Full paths.
    virtual std::vector<std::string> GetAllVideoFiles() = 0;
};

}  // namespace Kivra::Stage::SDK
