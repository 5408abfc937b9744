#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Kivra::Engine {

/// What kind of program is running, and on what.
enum class RuntimePlatform { Editor, Linux, Windows, MacOS, Android, WindowsStore, MagicLeap, Other };

enum class DeviceKind { Unknown, Desktop, Handheld };

/// The facts about a device that do not change while it runs.
struct DeviceDescription {
    RuntimePlatform Platform = RuntimePlatform::Linux;
    DeviceKind Kind = DeviceKind::Unknown;
    std::string Model = "n/a";
    std::string Name = "n/a";
    /// The same at every start; "n/a" when the device has none.
    std::string UniqueId = "n/a";
    std::string OsDescription = "n/a";
    std::string OsArchitecture = "n/a";
    /// The folder whose files survive a restart. It may not exist yet.
    std::filesystem::path PersistentDataPath;
};

/// The device that the application runs on. Safe from any thread.
class IDeviceInformation {
public:
    virtual ~IDeviceInformation() = default;

    virtual const DeviceDescription& Description() const = 0;
    /// From 0 to 1; -1 when the device cannot tell. Cheap enough to ask every frame.
    virtual float BatteryLevel() = 0;
    virtual void SetScreenMaySleep(bool maySleep) = 0;
    virtual bool ScreenMaySleep() const = 0;
};

/// The installed device (see devices.h); without one, a FixedDeviceInformation with the default description.
std::shared_ptr<IDeviceInformation> ThisDevice();

}  // namespace Kivra::Engine
