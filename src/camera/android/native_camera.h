#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "camera/android/camera_device.h"
#include "engine/device/java_bridge.h"

namespace Kivra::Stage::SDK::CameraAdapters::Android {

/// A value that the plugin holds, behind its methods "Get" + Name and "Set" + Name.
template <class T>
struct PluginProperty {
    std::string_view Name;
};

namespace Property {

inline constexpr PluginProperty<std::int32_t> AutoExposureCompensation{"AutoExposureCompensation"};
inline constexpr PluginProperty<bool> AutoFocus{"AutoFocus"};
inline constexpr PluginProperty<bool> AutoExposureLock{"AutoExposureLock"};
inline constexpr PluginProperty<bool> AutoExposureEnabled{"AutoExposureEnabled"};
inline constexpr PluginProperty<std::int64_t> SensorExposureTime{"SensorExposureTime"};
inline constexpr PluginProperty<std::int32_t> SensorSensitivity{"SensorSensitivity"};
inline constexpr PluginProperty<bool> IsCameraOpen{"IsCameraOpen"};
inline constexpr PluginProperty<bool> EnableAudioRecording{"EnableAudioRecording"};
inline constexpr PluginProperty<std::int32_t> AudioSamplingRate{"AudioSamplingRate"};
inline constexpr PluginProperty<std::int32_t> AudioEncodingBitRate{"AudioEncodingBitRate"};
inline constexpr PluginProperty<std::int32_t> VideoEncodingBitRate{"VideoEncodingBitRate"};
inline constexpr PluginProperty<std::int32_t> VideoOutputFormat{"VideoOutputFormat"};
inline constexpr PluginProperty<float> FocalLength{"FocalLength"};
inline constexpr PluginProperty<float> FocalDistance{"FocalDistance"};

}  // namespace Property

/// True for a name that stays in the folder it is joined to: not empty, not a dot name, with no separator and no
/// control character.
bool IsPlainFileName(std::string_view name);

/// The plugin's StreamingCallback. It writes what it is told to the engine's log and to standard output.
class AndroidPluginStreamingCallback final : public Engine::IJavaObject {
public:
    Engine::JavaValue Call(std::string_view method, std::span<const Engine::JavaValue> arguments) override;
};

/// Our side of the camera plugin, a Java class of the same name. Safe from any thread. A failure of the plugin, or an
/// answer of the wrong type, is thrown unless a function says otherwise.
class NativeCamera {
public:
    static constexpr float DefaultMaxDurationSecs = 14400;

    /// Initialises the plugin and asks it for its cameras.
    NativeCamera();

    const std::vector<CameraDevice>& Cameras() const { return _cameras; }
    /// Null when no camera has exactly that id.
    const CameraDevice* GetCameraById(std::string_view cameraId) const;

    template <class T>
    T Get(PluginProperty<T> property) const {
        return std::get<T>(Call("Get" + std::string(property.Name)));
    }
    template <class T>
    void Set(PluginProperty<T> property, std::type_identity_t<T> value) {
        Call("Set" + std::string(property.Name), {value});
    }

    /// Always of camera "0". Nothing when the plugin answers null.
    template <class T>
    std::optional<T> GetCharacteristic(std::string_view name) const {
        return Nullable<T>(Call("Get" + std::string(name), {std::string("0")}));
    }

    bool IsRecording() const { return std::get<bool>(Call("IsRecording")); }
    /// A recording is prepared, and may be started or stopped.
    bool IsRecordingReady() const { return std::get<bool>(Call("IsRecordingReady")); }

    /// Prepares a recording of 1 second to DefaultMaxDurationSecs, and answers the path of its file. The path is empty
    /// when the name is not a plain one, and when the plugin refuses.
    std::string StartRecording(const std::string& filename, const CameraDevice& camera, const CameraSetting& settings,
                               float maxDurationSecs);
    /// The prepared recording begins after the delay. Failures are only logged.
    void StartMediaRecorder(double delaySeconds);
    /// The file is complete when this returns.
    void StopRecording();
    /// Hands a callback to the next StartMediaRecorder.
    void StartRecorderStreaming();
    /// The path of the last recording that was prepared; empty before the first.
    std::string LastFileName() const;

    std::vector<float> GetLensIntrinsicCalibration(const CameraDevice& camera) const;
    std::vector<std::uint8_t> ReadFile(const std::string& fileName) const;
    std::vector<std::uint8_t> ReadRecordingFile() const;
    void ShowText(const std::string& text) const { Call("ShowText", {text}); }

private:
    template <class T>
    static std::optional<T> Nullable(const Engine::JavaValue& value) {
        if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
        return std::get<T>(value);
    }

    Engine::JavaValue Call(std::string_view method, std::initializer_list<Engine::JavaValue> arguments = {}) const;
    void Initialize();
    CameraDevice QueryCamera(const std::string& id) const;

    std::shared_ptr<Engine::IJavaBridge> _java;
    std::vector<CameraDevice> _cameras;

    mutable std::mutex _mutex;
    std::string _lastFileName;
    Engine::JavaValue _streamingCallback;
};

}  // namespace Kivra::Stage::SDK::CameraAdapters::Android
