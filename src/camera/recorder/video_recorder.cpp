#include "camera/recorder/video_recorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "camera/camera_service.h"
#include "engine/core/log.h"
#include "engine/device/device_information.h"
#include "engine/reflection/members.h"
#include "host/dispatch/stage_thread.h"
#include "host/values/collections.h"

namespace Kivra::Stage::SDK {

std::int32_t VideoRecordingSetting::GetHashCode() const {
    return SDK::GetHashCode(CameraId, Width, Height, FrameRate, LensFacing, IsHighSpeed);
}

std::string VideoRecordingSetting::ToString() const {
    const std::string lens = LensFacing_IsValid(LensFacing) ? LensFacing_Name(LensFacing) : std::to_string(LensFacing);
    return fmt::format("{}({}): {}x{}@{}{}", CameraId, lens, Width, Height, FrameRate, IsHighSpeed ? "HS" : "");
}

namespace CameraAdapters::Android {
namespace {

VideoRecordingSetting SettingOf(const CameraDevice& camera, const CameraSetting& mode) {
    return {camera.Id, mode.Width, mode.Height, mode.FPS, camera.LensFacing, mode.IsHighSpeed};
}

/// The bytes of about one video frame.
std::size_t TailChunkSize(int bitRate, int frameRate) {
    constexpr float kLeast = 1024;
    if (frameRate == 0) return static_cast<std::size_t>(kLeast);
    return static_cast<std::size_t>(std::max(kLeast, std::ceil(static_cast<float>(bitRate) / frameRate / 8)));
}

/// Nobody waits for it, and it does nothing unless the camera streams by then.
void PostToCameraStream(void (CameraService::*change)()) {
    StageThread::Invoke([change] {
        const Engine::Ref<CameraService> service = CameraService::Instance();
        if (service && service->IsStreaming()) Engine::RunGuarded([&] { (*service.*change)(); });
    });
}

template <class T>
auto GetterOf(PluginProperty<T> property) {
    return [property](const VideoRecorder& recorder) { return recorder.nativeCamera()->Get(property); };
}

template <class... T>
void AddWritable(Engine::Members& members, PluginProperty<T>... properties) {
    const auto add = [&]<class Value>(PluginProperty<Value> property) {
        members.Add<VideoRecorder>(property.Name, GetterOf(property), [property](VideoRecorder& recorder, Value value) {
            recorder.nativeCamera()->Set(property, value);
        });
    };
    (add(properties), ...);
}

}  // namespace

void VideoRecorder::Describe(Engine::Members& members) {
    members.Property("IsRecording", &VideoRecorder::IsRecording);
    members.Property("IsRecordingReady", &VideoRecorder::IsRecordingReady);
    members.Add<VideoRecorder>(Property::IsCameraOpen.Name, GetterOf(Property::IsCameraOpen));
    AddWritable(members, Property::AutoFocus, Property::AutoExposureCompensation, Property::AutoExposureLock,
                Property::AutoExposureEnabled, Property::SensorExposureTime, Property::SensorSensitivity,
                Property::EnableAudioRecording, Property::AudioSamplingRate, Property::AudioEncodingBitRate,
                Property::VideoEncodingBitRate, Property::VideoOutputFormat, Property::FocalLength,
                Property::FocalDistance);
}

VideoRecorder::VideoRecorder()
    : _natCam(std::make_shared<NativeCamera>()),
      _files(std::filesystem::absolute(Engine::ThisDevice()->Description().PersistentDataPath / "DCIM")) {
    for (const CameraDevice& camera : _natCam->Cameras()) {
        for (const CameraSetting& mode : camera.Settings) _settings.push_back(SettingOf(camera, mode));
    }
}

VideoRecorder::~VideoRecorder() {
    Engine::RunGuarded([this] {
        if (IsInUse()) _natCam->StopRecording();
    });
    if (_recorderStream && !_take) _recorderStream->CompleteAdding();
}

std::optional<VideoRecordingSetting> VideoRecorder::CurrentSetting() const {
    std::scoped_lock lock(_settingMutex);
    return _currentSetting;
}

void VideoRecorder::SetCurrentSetting(std::optional<VideoRecordingSetting> setting) {
    std::scoped_lock lock(_settingMutex);
    _currentSetting = std::move(setting);
}

std::string VideoRecorder::StartRecording(const std::string& fileName, bool useBestSetting, const std::string& cameraId,
                                          int width, int height, int fps, float maxDuration) {
    std::scoped_lock lock(_mutex);
    Log("Start camera recording request received");
    const CameraDevice* camera = ChooseCamera(useBestSetting ? "" : cameraId);
    if (!camera) {
        LogError("Failed in StartCameraRecording. Could not find specified camera device.");
        return "";
    }
    const auto mode = useBestSetting ? camera->BestSlowMotionSetting() : camera->FindSettings(width, height, fps);
    if (!mode) {
        if (!IsInUse()) SetCurrentSetting(std::nullopt);
        LogError("Failed in StartCameraRecording. Could not find specified settings.");
        return "";
    }
    std::string path = Prepare(fileName, *camera, *mode, maxDuration);
    Log(fmt::format("Starting high speed camera recordings. File: {} Settings: {}", path, mode->ToString()));
    return path;
}

const CameraDevice* VideoRecorder::ChooseCamera(const std::string& cameraId) const {
    if (const CameraDevice* named = cameraId.empty() ? nullptr : _natCam->GetCameraById(cameraId)) return named;
    return _natCam->Cameras().empty() ? nullptr : &_natCam->Cameras().front();
}

std::string VideoRecorder::Prepare(const std::string& fileName, const CameraDevice& camera, const CameraSetting& mode,
                                   float maxDuration) {
    const bool takesCamera = IsPlainFileName(fileName) && !IsInUse();
    if (takesCamera) PostToCameraStream(&CameraService::SuspendStreaming);
    const Task<std::string> path = RunNow([&] { return _natCam->StartRecording(fileName, camera, mode, maxDuration); });

    if (path.IsFaulted() || path.Get().empty()) {
        if (takesCamera) PostToCameraStream(&CameraService::ResumeStreaming);
    } else {
        // A recording that ran for its longest duration may be followed by the next without a stop.
        if (_take) EndTake();
        SetCurrentSetting(SettingOf(camera, mode));
    }
    return path.Get();
}

void VideoRecorder::StartMediaRecoder(double delay) {
    std::scoped_lock lock(_mutex);
    Log("StartMediaRecoder received");
    _natCam->StartMediaRecorder(delay);
    Log("StartMediaRecoder completed");

    const std::optional<VideoRecordingSetting> setting = CurrentSetting();
    if (!setting && _recorderStream) throw Engine::NullReferenceError("No recording has been started.");
    if (!setting || _take || !IsInUse()) return;
    _take = {_natCam->LastFileName(), TailChunkSize(_natCam->Get(Property::VideoEncodingBitRate), setting->FrameRate),
             std::make_shared<std::atomic<bool>>(false)};
    BeginTail();
}

void VideoRecorder::StopRecording() {
    std::scoped_lock lock(_mutex);
    if (!IsInUse()) return LogError("Cannot stop recording. Camera is not recording.");
    Log("Stop camera recording request received");
    _natCam->StopRecording();
    Log("Camera recording stopped.");
    EndTake();
    PostToCameraStream(&CameraService::ResumeStreaming);
}

ChunkFeed VideoRecorder::GetRecorderStream() {
    std::scoped_lock lock(_mutex);
    if (_recorderStream) _recorderStream->CompleteAdding();
    _recorderStream = VideoFiles::MakeFeed();
    BeginTail();
    return _recorderStream;
}

void VideoRecorder::BeginTail() {
    if (_take && _recorderStream) _files.Tail(_take->Path, _take->ChunkSize, _take->IsFinished, _recorderStream);
}

void VideoRecorder::EndTake() {
    // A tail that has begun completes its feed itself, however long its caller takes over the rest of the file.
    if (_take) {
        *_take->IsFinished = true;
    } else if (_recorderStream) {
        _recorderStream->CompleteAdding();
    }
    _take.reset();
    _recorderStream = nullptr;
}

ChunkFeed VideoRecorder::DownloadFile(const std::string& fileName, int packetSize) {
    return _files.Download(fileName, packetSize);
}

void VideoRecorder::DeleteAllVideos() {
    for (const std::string& file : GetAllVideoFiles()) std::filesystem::remove(file);
}

void VideoRecorder::Log(std::string_view text) { Detail::LogAs(typeid(VideoRecorder), text); }

void VideoRecorder::LogError(std::string_view text, std::string_view caller) {
    Detail::LogErrorAs(typeid(VideoRecorder), text, caller);
}

}  // namespace CameraAdapters::Android
}  // namespace Kivra::Stage::SDK
