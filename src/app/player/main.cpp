/*
 * Runs the player from the command line to the exit code. Play installs the devices, loads the
 * scene with its screen, and steps it until a signal, the scene itself or the time limit ends the
 * run. Failures travel as exceptions to main, which prints them and picks the exit code.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "app/launch/frame_pacer.h"
#include "app/launch/options.h"
#include "app/launch/scene_values.h"
#include "app/launch/terminal_log.h"
#include "app/player/machine.h"
#include "app/player/screen.h"
#include "app/scenes/scenes.h"
#include "engine/core/application.h"
#include "engine/core/enum_info.h"

namespace Kivra::App {
namespace {

constexpr int kUsageExitCode = 2;

std::atomic<bool> isSignalled{false};

// The handler just sets an atomic flag, as little more is allowed inside a signal handler. The
// loop sees it after the current step, so an interrupted run still shuts down in the usual order.
void CatchSignals() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { isSignalled = true; });
    // A peer or a terminal that goes away shows as a failed write instead.
    std::signal(SIGPIPE, SIG_IGN);
}

bool ShouldQuit(const Engine::Scene& scene, const Options& options) {
    return isSignalled || scene.IsQuitRequested() || (options.Seconds && scene.Time().Now >= *options.Seconds);
}

void Play(const Options& options) {
    TerminalLog terminal(STDOUT_FILENO);
    // Locals are destroyed in reverse order, so the devices and the screen, declared before the
    // scene, outlive it. Moving either below the scene would break that.
    const auto devices = InstallDevices(options);

    std::vector<Engine::Subscription> screen;
    Engine::Scene scene(Engine::EnumName(options.Scene));
    scene.Load([&] {
        // The scene is built first, because the assignments that follow change values in it.
        BuildScene(scene, options.Scene, options.Device);
        for (const std::string& assignment : options.SceneValues) SetSceneValue(scene, assignment);
        screen = OpenScreen(scene, options);
    });
    RehearseFirstPicture(scene);
    Engine::Log::Info(fmt::format("{} {} is playing the {} scene.", Engine::Application::ProductName(),
                                  Engine::Application::Version(), Engine::EnumName(options.Scene)));

    FramePacer pacer;
    // The test comes after the step, so even a limit of 0 seconds plays one frame.
    do {
        scene.Step(pacer.WaitForNextFrame());
        terminal.Flush();
    } while (!ShouldQuit(scene, options));
    // Also when the screenshot fails: the services must stop before the scene is taken apart under them.
    const Engine::Subscription quitNotice([&scene] { scene.NotifyQuit(); });
    if (!options.Screenshot.empty()) SaveScreenshot(scene, options.Screenshot);
}

}  // namespace
}  // namespace Kivra::App

int main(int argc, char** argv) {
    using namespace Kivra::App;
    CatchSignals();
    try {
        // When parsing yields no options and throws nothing, there is nothing to play and the exit
        // code is that of success.
        if (const auto options = ParseOptions(argc, argv)) Play(*options);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "kivra: {}\n", failure.what());
        return dynamic_cast<const UsageError*>(&failure) ? kUsageExitCode : EXIT_FAILURE;
    }
}
