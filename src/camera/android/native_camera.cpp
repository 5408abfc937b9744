/*
 * Drives the NativeCamera plugin through the Java bridge. Construction asks it for the cameras and
 * their modes; after that, StartRecording sets up a recording and names its file,
 * StartMediaRecorder sets the recorder going once it is ready, and StopRecording ends it. Requests
 * pass through Call, which attaches the current thread first. _mutex guards the last file name and
 * the streaming callback.
 */
#include "camera/android/native_camera.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/devices.h"
#include "host/dispatch/stage_thread.h"

namespace Kivra::Stage::SDK::CameraAdapters::Android {
namespace {

using Engine::JavaValue;
using Ints = std::vector<std::int32_t>;

void Info(std::string_view text) { StageThread::Log().Info(text); }
void Error(std::string_view text) { StageThread::Log().Error(text); }

}  // namespace

bool IsPlainFileName(std::string_view name) {
    // The parameter is unsigned because plain char may be signed, and the bytes of a non-ASCII
    // UTF-8 name would then be negative and count as control characters. "clip.mp4" passes, while
    // "../clip.mp4" fails on its slash.
    const auto isForbidden = [](unsigned char each) { return each == '/' || each == '\\' || each < ' '; };
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, isForbidden);
}

JavaValue AndroidPluginStreamingCallback::Call(std::string_view method, std::span<const JavaValue> arguments) {
    if (method != "OnData" || arguments.size() != 1)
        throw std::invalid_argument(fmt::format("StreamingCallback has no such method: {}", method));
    const std::string& data = std::get<std::string>(arguments[0]);
    Engine::Log::Info(data);
    // The line end is joined on first, so that text and line end go out in one insertion.
    std::cout << data + '\n' << std::flush;
    return {};
}

NativeCamera::NativeCamera() : _java(Engine::FindDevice<Engine::IJavaBridge>()) {
    // Checked before Initialize, which uses the bridge straight away.
    if (!_java) throw std::runtime_error("This machine has no Java runtime.");
    Initialize();
    Info(fmt::format("Stage thread id: {}, GUI Thread Id: {}", std::get<std::int32_t>(Call("GetThreadId")),
                     std::get<std::int32_t>(Call("GetGuiThreadId"))));
}

void NativeCamera::Initialize() {
    _java->AttachCurrentThread();
    Info("Initializing Android NativeCamera");
    const auto ids = Nullable<std::vector<std::string>>(Call("Initialize", {_java->CurrentActivity()}));
    Info("Android NativeCamera initialized.");
    // A null answer does not fail the construction. The camera list stays empty, and GetCameraById
    // then returns null for any id.
    if (!ids) return Engine::Log::Error("Could not initialize cameras. Android.Java return a null reference");
    for (const std::string& id : *ids) _cameras.push_back(QueryCamera(id));
}

CameraDevice NativeCamera::QueryCamera(const std::string& id) const {
    Info("Create Camera instance for id: " + id);
    Info("Getting lens facing for id: " + id);
    CameraDevice camera{id, static_cast<LensFacing>(std::get<std::int32_t>(Call("GetLensFacing", {id})))};

    Info("Getting resolutions for id: " + id);
    const Ints pairs = std::get<Ints>(Call("GetResolutions", {id}));
    // The sizes come as one flat list: {1920, 1080, 1280, 720} means two of them. The bound skips
    // an odd number at the end, and it adds to i because size() - 1 would wrap around for an empty
    // list.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const std::int32_t width = pairs[i];
        const std::int32_t height = pairs[i + 1];
        Info(fmt::format("Getting FPS for {}x{}@{}", width, height, id));
        const Ints rates = std::get<Ints>(Call("GetFps", {id, width, height}));
        for (const std::int32_t fps : rates) {
            // Each pair of size and rate is a mode of its own, so 1920x1080 with rates {30, 60}
            // adds two, at the price of one more plugin call for each.
            camera.Settings.push_back(
                {width, height, fps, std::get<bool>(Call("IsHighSpeed", {id, width, height, fps}))});
        }
    }
    return camera;
}

const CameraDevice* NativeCamera::GetCameraById(std::string_view cameraId) const {
    const auto found = std::ranges::find(_cameras, cameraId, &CameraDevice::Id);
    // The pointer leads into _cameras, so it would dangle if the vector reallocated.
    return found == _cameras.end() ? nullptr : &*found;
}

std::string NativeCamera::StartRecording(const std::string& filename, const CameraDevice& camera,
                                         const CameraSetting& settings, float maxDurationSecs) {
    if (!IsPlainFileName(filename)) {
        Error("Could not start recording arguments are invalid.");
        return "";
    }
    // Anything under one second is raised to one, so 0.2 gives 1000 milliseconds. NaN also ends up
    // as 1, since its comparison is false.
    const float seconds = maxDurationSecs >= 1 ? std::min(maxDurationSecs, DefaultMaxDurationSecs) : 1;
    const auto milliseconds = static_cast<std::int32_t>(std::nearbyint(seconds * 1000));
    Info(fmt::format("Recording camera: {} settings: {} Duration: {}", camera.Id, settings.ToString(),
                     Engine::ToText(seconds)));

    const JavaValue answer =
        Call("StartRecording", {camera.Id, filename, settings.Width, settings.Height, settings.FPS, milliseconds});
    std::string path = Nullable<std::string>(answer).value_or("");
    Info("Recorded file is: " + path);
    // The lock is taken only after the plugin has answered, so LastFileName never waits for that
    // call. A null or empty answer leaves the previous name in place.
    std::scoped_lock lock(_mutex);
    if (!path.empty()) _lastFileName = path;
    return path;
}

void NativeCamera::StartMediaRecorder(double delaySeconds) {
    // Exceptions end here as a log entry, so the caller does not learn of a failure.
    try {
        if (!IsRecordingReady()) {
            return Error(fmt::format("Failed in StartMediaRecorder({}). Error: {}", Engine::ToText(delaySeconds),
                                     Nullable<std::string>(Call("GetErrors")).value_or("")));
        }
        std::unique_lock lock(_mutex);
        // The callback is copied under the lock and the plugin is called without it, so other
        // threads are not held up. StartRecorderStreaming must have run by now for this recording
        // to use its callback.
        const JavaValue callback = _streamingCallback;
        lock.unlock();
        Call("StartMediaRecorder", {delaySeconds, callback});
    } catch (const std::exception& failure) {
        Error(
            fmt::format("Failed in executing task. Error: {} Trace: NativeCamera.StartMediaRecorder", failure.what()));
    }
}

void NativeCamera::StopRecording() {
    Call("StopRecording");
    std::scoped_lock lock(_mutex);
    // Dropped only after the plugin's stop call has returned. The next recording needs a new
    // StartRecorderStreaming to stream again.
    _streamingCallback = {};
}

void NativeCamera::StartRecorderStreaming() {
    std::scoped_lock lock(_mutex);
    _streamingCallback = std::make_shared<AndroidPluginStreamingCallback>();
}

std::string NativeCamera::LastFileName() const {
    std::scoped_lock lock(_mutex);
    return _lastFileName;
}

std::vector<float> NativeCamera::GetLensIntrinsicCalibration(const CameraDevice& camera) const {
    // No Nullable here: std::get throws if the answer is null or of another type, and so do the
    // two file readers below.
    return std::get<std::vector<float>>(Call("GetLensIntrinsicCalibration", {camera.Id}));
}

std::vector<std::uint8_t> NativeCamera::ReadFile(const std::string& fileName) const {
    return std::get<std::vector<std::uint8_t>>(Call("ReadFile", {fileName}));
}

std::vector<std::uint8_t> NativeCamera::ReadRecordingFile() const {
    return std::get<std::vector<std::uint8_t>>(Call("ReadRecordingFile"));
}

JavaValue NativeCamera::Call(std::string_view method, std::initializer_list<JavaValue> arguments) const {
    // Done for each call because the calling thread can differ, and JNI requires a thread to be
    // attached before it uses the runtime.
    _java->AttachCurrentThread();
    return _java->CallStatic("NativeCamera", method, arguments);
}

}  // namespace Kivra::Stage::SDK::CameraAdapters::Android
