#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kivra::App {

enum class SceneChoice { Headset, Server };
enum class DeviceChoice { Desktop, Headset };

/// What the player's command line asks for.
struct Options {
    SceneChoice Scene = SceneChoice::Headset;
    DeviceChoice Device = DeviceChoice::Desktop;
    bool Headless = false;
    std::string Name;
    std::filesystem::path DataDir;
    /// Each "Class.Member=value".
    std::vector<std::string> SceneValues;
    std::optional<double> Seconds;
    std::filesystem::path Screenshot;
};

/// A mistake on the command line. The message is one line that names it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Nothing when the command line asked for the help text, which has then been printed. Throws UsageError.
std::optional<Options> ParseOptions(int argc, const char* const* argv);

}  // namespace Kivra::App
