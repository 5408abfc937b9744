/*
 * Gathers what Linux tells about this computer and reads its battery. DescribeThisMachine builds
 * the description from uname, /etc and /sys, and DesktopInformation hands such a description to
 * its base class. Its constructor searches for a battery once; BatteryLevel then reads only the
 * file found there and answers from the stored level in between.
 */
#include "devices/desktop/desktop_information.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/core/text.h"
#include "engine/math/math.h"

namespace Kivra::Devices {
namespace {

namespace fs = std::filesystem;

/// Reading the battery asks the firmware, which is too slow to do in every frame.
constexpr std::chrono::seconds kBatteryReadingInterval{30};

// A file that cannot be read gives an empty string, which the callers take for "unknown".
std::string FirstLineOf(const fs::path& file) {
    std::string line;
    std::ifstream stream(file);
    std::getline(stream, line);
    return line;
}

/// FNV-1a, which unlike std::hash is the same in every build.
std::uint64_t StableHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    // Without the cast a byte such as 0xC3 would widen to 0xFFFFFFFFFFFFFFC3 where char is signed,
    // and the hash would differ between platforms.
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    return hash;
}

fs::path UserDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share";
    return fs::current_path();
}

}  // namespace

Engine::DeviceDescription DescribeThisMachine(std::string name, const fs::path& dataFolder) {
    utsname system{};
    uname(&system);
    // Settled before the hashing, so that an empty name and the host name written out give the
    // same identifier.
    if (name.empty()) name = system.nodename;
    const std::string machine = FirstLineOf("/etc/machine-id") + system.nodename;
    const std::string id = fmt::format("{:016x}{:016x}", StableHash(machine), StableHash(name));
    const std::string model = FirstLineOf("/sys/class/dmi/id/product_name");
    return {
        .Platform = Engine::RuntimePlatform::Linux,
        .Kind = Engine::DeviceKind::Desktop,
        .Model = model.empty() ? "PC" : model,
        .Name = std::move(name),
        .UniqueId = id,
        .OsDescription = fmt::format("{} {}", system.sysname, system.release),
        .OsArchitecture = system.machine,
        .PersistentDataPath = dataFolder.empty() ? UserDataFolder() / "kivra" / id : fs::absolute(dataFolder),
    };
}

DesktopInformation::DesktopInformation(Engine::DeviceDescription description, const fs::path& powerSupplies)
    : FixedDeviceInformation(std::move(description)) {
    // With the error code, a missing folder makes an empty loop instead of an exception.
    std::error_code ignored;
    for (const fs::path& supply : fs::directory_iterator(powerSupplies, ignored)) {
        // A mouse or a keyboard reports its battery with the scope "Device".
        if (FirstLineOf(supply / "type") == "Battery" && FirstLineOf(supply / "scope") != "Device") {
            _capacityFile = supply / "capacity";
        }
    }
}

float DesktopInformation::BatteryLevel() {
    const std::lock_guard lock(_mutex);
    const auto now = std::chrono::steady_clock::now();
    if (!_capacityFile.empty() && now >= _nextReading) {
        // Set before the reading, so a failed one also waits the full interval.
        _nextReading = now + kBatteryReadingInterval;
        const auto percent = Engine::ParseFloat(FirstLineOf(_capacityFile));
        // "87" gives 0.87, and text that is not a number gives -1.
        _level = percent ? Engine::Clamp01(*percent / 100) : -1;
    }
    return _level;
}

}  // namespace Kivra::Devices
