/*
 * Reads the command line with CLI11 into Options. The parser keeps references to the variables
 * given to add_option and fills them during parse, so they must live until then. Scene and device
 * arrive as text, limited to the known words, and become enum values afterwards. A request for
 * help returns nothing, and a parse error becomes a UsageError.
 */
#include "app/launch/options.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/text.h"

namespace Kivra::App {
namespace {

// CLI11 takes an empty answer as acceptance and other text as the error message. Zero passes; -1,
// NaN and unreadable text do not.
std::string CheckSeconds(const std::string& text) {
    const std::optional<double> seconds = Engine::ParseDouble(text);
    return seconds && *seconds >= 0 ? "" : text + " is not a number of seconds";
}

/// What a script passes when its variable is unset. It would otherwise read as no screenshot, and as a success.
std::string CheckFileName(const std::string& text) { return text.empty() ? "the file name is empty" : ""; }

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv) {
    Options options;
    std::string scene = "headset";
    std::string device = "desktop";

    CLI::App app("Kivra, the headset-side runtime of a body-tracking installation.", "kivra");
    app.add_option("--scene", scene, "The demonstration as a client (default), or its dedicated server")
        ->check(CLI::IsMember({"headset", "server"}));
    app.add_option("--device", device, "This machine (default), or a simulated headset")
        ->check(CLI::IsMember({"desktop", "headset"}));
    app.add_flag("--headless", options.Headless, "No window; draw only for streams and the screenshot");
    app.add_option("--name", options.Name, "The device's name, which also decides its identifier")->type_name("NAME");
    app.add_option("--data-dir", options.DataDir, "The persistent data folder")->type_name("DIR");
    // The target is a vector, so without the limit on extra arguments one --set would also swallow
    // the plain words after its value.
    app.add_option("--set", options.SceneValues, "A scene value; repeatable")
        ->type_name("Class.Member=value")
        ->allow_extra_args(false);
    app.add_option("--seconds", options.Seconds, "Quit after this many seconds")->type_name("N")->check(CheckSeconds);
    app.add_option("--screenshot", options.Screenshot, "Save the main camera's view on quitting")
        ->type_name("FILE.png")
        ->check(CheckFileName);

    // CallForHelp derives from ParseError, so it has to be caught first, or asking for help would
    // be reported as a mistake.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw UsageError(error.what());
    }
    // The check has already refused other words, so what is left is the default that Options
    // starts with.
    if (scene == "server") options.Scene = SceneChoice::Server;
    if (device == "headset") options.Device = DeviceChoice::Headset;
    return options;
}

}  // namespace Kivra::App
