/*
 * Gives the scene a display, either a window or an offscreen one, and reads pictures back from it.
 * OpenScreen must run before the other two functions, since they draw on the display it installs,
 * and its result must be kept for as long as the scene draws.
 */
#include "app/player/screen.h"

#include <fmt/format.h>

#include <fstream>

#include "devices/desktop/window/window_events.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/device/device_information.h"
#include "engine/device/devices.h"
#include "engine/image/codec.h"
#include "engine/render/heap_tuning.h"
#include "engine/render/render_system.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using Devices::SdlDisplay;

// The title needs the device information, so the devices must be installed by now. A
// std::runtime_error is taken to mean that there is no display, and the null result leads the
// caller to an offscreen one; other exceptions pass through.
std::shared_ptr<SdlDisplay> TryOpenWindow() {
    try {
        const auto title = fmt::format("{} - {}", Application::ProductName(), ThisDevice()->Description().Name);
        return SdlDisplay::Window(title, ScreenSize());
    } catch (const std::runtime_error& reason) {
        Log::Info(fmt::format("There is no display ({}); running headless.", reason.what()));
        return nullptr;
    }
}

}  // namespace

std::vector<Subscription> OpenScreen(Scene& scene, const Options& options) {
    TuneHeapForDrawing();
    const auto window = options.Headless ? nullptr : TryOpenWindow();
    std::vector<Subscription> installed;
    installed.push_back(InstallDevice<IDisplay>(window ? window : SdlDisplay::Offscreen()));
    // Input and window events depend on a real window, so an offscreen run installs neither.
    if (window) {
        installed.push_back(InstallDevice<Input>(std::make_shared<Input>()));
        scene.Use<Devices::WindowEvents>().Listen(window);
        scene.Use<RenderSystem>().WarmUp();
    }
    return installed;
}

// Reads one picture and drops it, before Play creates its pacer, so the time this takes falls
// outside the paced frames. An offscreen display is skipped.
void RehearseFirstPicture(Scene& scene) {
    if (!FindDevice<IDisplay>()->IsVisible()) return;
    Image unseen;
    scene.Use<RenderSystem>().ReadScreen(unseen);
}

void SaveScreenshot(Scene& scene, const std::filesystem::path& file) {
    Image picture;
    scene.Use<RenderSystem>().ReadScreen(picture);
    const std::vector<std::uint8_t> png = EncodePng(picture);
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
    // Opening and writing leave their failures in the stream's state, so this one check after the
    // flush covers a bad path as well as a full disk.
    if (!stream.flush()) throw std::runtime_error(fmt::format("cannot write the screenshot '{}'", file.string()));
}

}  // namespace Kivra::App
