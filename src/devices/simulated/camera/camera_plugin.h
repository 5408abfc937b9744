#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "engine/device/java_bridge.h"

namespace Kivra::Devices {

class Recording;

/// Stands in for the Java class NativeCamera, the application's camera plugin. It has a back camera "0" and a front
/// camera "1", which film the test picture into silent MP4 files.
///
/// - A name gets ".mp4" if it lacks that, and a number if it is taken: no recording is ever overwritten.
/// - It refuses to prepare a recording while another is unfinished.
/// - It is ready from StartRecording until StopRecording, even when the longest duration has ended the file before.
///
/// Safe from any thread. Only starting and stopping take time, and they hold nothing else up.
class CameraPlugin {
public:
    using Arguments = std::span<const Engine::JavaValue>;

    explicit CameraPlugin(std::filesystem::path recordingsFolder);

    /// Throws for an unknown method, and for arguments that it does not take.
    Engine::JavaValue Call(std::string_view method, Arguments arguments);

private:
    Engine::JavaValue GetValue(std::string_view name, Arguments arguments) const;
    void SetValue(std::string_view name, const Engine::JavaValue& value);

    Engine::JavaValue StartRecording(Arguments arguments);
    void StartMediaRecorder(double delaySeconds, const Engine::JavaValue& callback);
    void StopRecording();
    std::filesystem::path UnusedPath(std::string_view fileName) const;
    std::shared_ptr<Recording> Current() const;

    const std::filesystem::path _folder;

    /// Held throughout a start or a stop.
    std::mutex _controlMutex;

    mutable std::mutex _mutex;
    std::map<std::string, Engine::JavaValue, std::less<>> _properties;
    std::shared_ptr<Recording> _recording;
    std::string _errors;
};

/// The simulated headset's Java runtime, whose one class is the camera plugin. Like a real one, it refuses a thread
/// that has not been attached.
class SimulatedJavaBridge final : public Engine::IJavaBridge {
public:
    explicit SimulatedJavaBridge(const std::filesystem::path& persistentDataPath);

    void AttachCurrentThread() override;
    std::shared_ptr<Engine::IJavaObject> CurrentActivity() override { return _activity; }
    Engine::JavaValue CallStatic(std::string_view className, std::string_view method,
                                 std::span<const Engine::JavaValue> arguments) override;

private:
    std::shared_ptr<Engine::IJavaObject> _activity;
    CameraPlugin _plugin;
};

}  // namespace Kivra::Devices
