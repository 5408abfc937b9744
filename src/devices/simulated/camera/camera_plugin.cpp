/*
 * Plays the Java side of a camera plugin, with methods called by name.
 * SimulatedJavaBridge::CallStatic checks the thread and the class and passes the call to
 * CameraPlugin::Call, which answers from the catalog, the current recording or the stored
 * properties. StartRecording prepares a recording, StartMediaRecorder sets it going, and
 * StopRecording finishes it and lets it go. _controlMutex keeps these three apart; _mutex guards
 * the recording, the properties and the error text for short moments. Where both are needed,
 * _controlMutex is taken first.
 */
#include "devices/simulated/camera/camera_plugin.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "devices/simulated/camera/camera_catalog.h"
#include "devices/simulated/camera/recording.h"
#include "engine/core/log.h"

namespace Kivra::Devices {
namespace {

using namespace Engine;
using Arguments = CameraPlugin::Arguments;
namespace fs = std::filesystem;

// Every thread has its own flag, so attaching one thread does not admit another.
thread_local bool isAttached = false;

[[noreturn]] void ThrowNoSuchMethod(std::string_view method) {
    throw std::invalid_argument(fmt::format("No such method: {}", method));
}

const JavaValue& ArgumentAt(Arguments arguments, std::size_t index) {
    if (index >= arguments.size()) throw std::invalid_argument("An argument is missing.");
    return arguments[index];
}

// The types are strict: a 64-bit integer or a double here throws std::bad_variant_access instead
// of being converted.
std::int32_t IntAt(Arguments arguments, std::size_t index) {
    return std::get<std::int32_t>(ArgumentAt(arguments, index));
}

const std::string& TextAt(Arguments arguments, std::size_t index) {
    return std::get<std::string>(ArgumentAt(arguments, index));
}

/// The methods that describe the cameras; nothing for any other.
std::optional<JavaValue> Describe(std::string_view method, Arguments arguments) {
    // Looks the camera up only when called, so methods that do not concern a camera work without
    // arguments. The return type auto& avoids copying the camera.
    const auto camera = [&]() -> auto& { return CameraCatalog::Find(TextAt(arguments, 0)); };
    if (method == "Initialize") return CameraCatalog::Ids();
    if (method == "GetLensFacing") return camera().LensFacing;
    if (method == "GetResolutions") return camera().Resolutions();
    if (method == "GetFps") return camera().Rates(IntAt(arguments, 1), IntAt(arguments, 2));
    // Judges by the rate alone: 120 is high speed and 60 is not, and the camera and size are not
    // checked.
    if (method == "IsHighSpeed") return IntAt(arguments, 3) >= CameraCatalog::kHighSpeedRate;
    if (method == "GetThreadId") return std::int32_t{gettid()};
    // On Linux the process id is also the thread id of the main thread, so it can be compared with
    // the answer of GetThreadId.
    if (method == "GetGuiThreadId") return std::int32_t{getpid()};
    return std::nullopt;
}

// An empty file gives an empty array, while one that cannot be opened throws.
JavaValue ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Cannot open " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

class Activity final : public IJavaObject {
public:
    JavaValue Call(std::string_view method, Arguments) override { ThrowNoSuchMethod(method); }
};

}  // namespace

CameraPlugin::CameraPlugin(fs::path recordingsFolder)
    : _folder(std::move(recordingsFolder)), _properties(CameraCatalog::DefaultProperties()) {}

JavaValue CameraPlugin::Call(std::string_view method, Arguments arguments) {
    // The order of the tests counts. Names such as GetFps and GetIsCameraOpen also begin with
    // "Get" and must be dealt with before the general lookup further down.
    if (auto answer = Describe(method, arguments)) return std::move(*answer);
    // This shared pointer keeps the recording alive to the end of the call, even if another thread
    // stops it meanwhile.
    const std::shared_ptr<Recording> recording = Current();
    if (method == "IsRecording") return recording && recording->IsRolling();
    if (method == "IsRecordingReady") return recording != nullptr;
    if (method == "GetIsCameraOpen") return recording && !recording->IsFinished();
    if (method == "StartRecording") return StartRecording(arguments);
    // Only the last part of the name counts: "clips/a.mp4" reads a.mp4 in the recordings folder.
    if (method == "ReadFile") return ReadWhole(_folder / fs::path(TextAt(arguments, 0)).filename());
    if (method == "ReadRecordingFile") return recording ? ReadWhole(recording->Path()) : JavaValue();
    if (method.starts_with("Get")) return GetValue(method.substr(3), arguments);

    if (method == "StartMediaRecorder") {
        StartMediaRecorder(std::get<double>(ArgumentAt(arguments, 0)), ArgumentAt(arguments, 1));
    } else if (method == "StopRecording") {
        StopRecording();
    } else if (method == "ShowText") {
        Log::Info(TextAt(arguments, 0));
    } else if (method.starts_with("Set")) {
        SetValue(method.substr(3), ArgumentAt(arguments, 0));
    } else {
        ThrowNoSuchMethod(method);
    }
    return {};
}

JavaValue CameraPlugin::GetValue(std::string_view name, Arguments arguments) const {
    std::scoped_lock lock(_mutex);
    if (name == "Errors") return _errors.empty() ? "No recording has been prepared." : _errors;
    // Any argument at all, whatever its value, selects the characteristics; without one the
    // changeable properties are read.
    const auto& values = arguments.empty() ? _properties : CameraCatalog::Characteristics();
    const auto found = values.find(name);
    if (found == values.end()) ThrowNoSuchMethod(fmt::format("Get{}", name));
    return found->second;
}

void CameraPlugin::SetValue(std::string_view name, const JavaValue& value) {
    std::scoped_lock lock(_mutex);
    const auto found = _properties.find(name);
    // A value of another type is refused just like an unknown name, as a Java method with another
    // signature would be. This also keeps the std::get in StartRecording valid.
    if (found == _properties.end() || found->second.index() != value.index())
        ThrowNoSuchMethod(fmt::format("Set{}", name));
    found->second = value;
}

// Takes the camera id, the file name, width, height, rate and the longest duration in
// milliseconds. Bad numbers throw to the caller, but a failure inside the try block is logged,
// kept for GetErrors and answered with an empty value.
JavaValue CameraPlugin::StartRecording(Arguments arguments) {
    const CameraMode mode{IntAt(arguments, 2), IntAt(arguments, 3), IntAt(arguments, 4)};
    const std::chrono::milliseconds maxDuration(IntAt(arguments, 5));
    // A setting of 50'000 is raised to 100'000. GetValue locks _mutex itself, so it is called
    // while that is free.
    const int bitRate = std::clamp(std::get<std::int32_t>(GetValue("VideoEncodingBitRate", {})), 100'000, 200'000'000);

    std::scoped_lock control(_controlMutex);
    try {
        const std::shared_ptr<Recording> previous = Current();
        if (previous && !previous->IsFinished()) throw std::runtime_error("Another recording is under way.");
        // The rate must belong to this size on this camera: 1280 by 720 at 60 is accepted for
        // camera "0" but not for "1".
        if (std::ranges::count(CameraCatalog::Find(TextAt(arguments, 0)).Rates(mode.Width, mode.Height),
                               mode.FrameRate) == 0)
            throw std::invalid_argument("The camera has no such mode.");

        fs::create_directories(_folder);
        const auto recording =
            std::make_shared<Recording>(UnusedPath(TextAt(arguments, 1)), mode, bitRate, maxDuration);
        std::scoped_lock lock(_mutex);
        _recording = recording;
        _errors.clear();
        return recording->Path().string();
    } catch (const std::exception& failure) {
        Log::Error(fmt::format("The camera plugin cannot record. {}", failure.what()));
        // The lock taken in the try block is already released here, because its scope ends before
        // the handler runs.
        std::scoped_lock lock(_mutex);
        _errors = failure.what();
        return {};
    }
}

// Needs a recording from StartRecording and, unlike that method, throws to the caller without one.
// A callback that does not hold a Java object is skipped.
void CameraPlugin::StartMediaRecorder(double delaySeconds, const JavaValue& callback) {
    std::scoped_lock control(_controlMutex);
    const std::shared_ptr<Recording> recording = Current();
    if (!recording) throw std::logic_error("No recording has been prepared.");
    recording->Start(Recording::Seconds(delaySeconds));
    if (const auto* listener = std::get_if<std::shared_ptr<IJavaObject>>(&callback)) {
        const JavaValue news = "Recording into " + recording->Path().string();
        (*listener)->Call("OnData", {&news, 1});
    }
}

void CameraPlugin::StopRecording() {
    std::scoped_lock control(_controlMutex);
    const std::shared_ptr<Recording> recording = Current();
    // Finished without holding _mutex, so that questions such as IsRecording are still answered
    // meanwhile. The recording is let go only afterwards.
    if (recording) recording->Finish();
    std::scoped_lock lock(_mutex);
    _recording = nullptr;
}

// "clip" and "clip.mp4" both give clip.mp4, then clip-2.mp4 and clip-3.mp4 if the earlier names
// are taken. The name is not reserved, so the choice is made under _controlMutex.
fs::path CameraPlugin::UnusedPath(std::string_view fileName) const {
    constexpr std::string_view kExtension = ".mp4";
    if (fileName.ends_with(kExtension)) fileName.remove_suffix(kExtension.size());
    fs::path path = _folder / fmt::format("{}{}", fileName, kExtension);
    // symlink_status does not follow links, so a link whose target is gone also counts as taken.
    for (int take = 2; fs::exists(fs::symlink_status(path)); ++take) {
        path = _folder / fmt::format("{}-{}{}", fileName, take, kExtension);
    }
    return path;
}

std::shared_ptr<Recording> CameraPlugin::Current() const {
    std::scoped_lock lock(_mutex);
    return _recording;
}

// The path is made absolute here, so a later change of the working directory does not move the
// recordings.
SimulatedJavaBridge::SimulatedJavaBridge(const fs::path& persistentDataPath)
    : _activity(std::make_shared<Activity>()), _plugin(fs::absolute(persistentDataPath / "DCIM")) {}

void SimulatedJavaBridge::AttachCurrentThread() { isAttached = true; }

JavaValue SimulatedJavaBridge::CallStatic(std::string_view className, std::string_view method, Arguments arguments) {
    if (!isAttached) throw std::logic_error("This thread is not attached to the Java runtime.");
    if (className != "NativeCamera") throw std::invalid_argument(fmt::format("No such class: {}", className));
    return _plugin.Call(method, arguments);
}

}  // namespace Kivra::Devices
