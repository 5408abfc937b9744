/*
 * Gives camera tests a temporary folder, a captured log and a dispatcher that the test drains
 * while it waits. The installed device description names the folder as the persistent data path,
 * so code that asks the device for that path works inside it. The folder is made once the members
 * are built and removed before they are destroyed.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/device/devices.h"
#include "engine/device/fixed_device_information.h"
#include "host/dispatch/stage_thread.h"
#include "support/engine/log_capture.h"

namespace Kivra::Testing {

/// A device with a data folder of its own, whose main thread is the test's.
class CameraRig : public testing::Test {
protected:
    CameraRig() { std::filesystem::create_directories(Folder); }
    ~CameraRig() override { std::filesystem::remove_all(Folder); }

    [[nodiscard]] bool Until(const std::function<bool()>& done) { return Dispatcher.DrainUntil(done); }

    // A file that cannot be opened gives an empty string, just as an empty file does.
    static std::string Contents(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    /// Hands the host's lines to the engine's log, where they are captured.
    struct HostLog : Stage::SDK::ILog {
        void Info(std::string_view text) override { Engine::Log::Info(text); }
        void Warning(std::string_view text) override { Engine::Log::Warning(text); }
        void Error(std::string_view text) override { Engine::Log::Error(text); }
    };

    // Stands before Information, whose initialiser reads it. The process id keeps test processes
    // that run side by side out of each other's files.
    const std::filesystem::path Folder = testing::TempDir() + "kivra-camera-" + std::to_string(getpid());
    LogCapture Lines;
    Stage::SDK::StageThread Dispatcher{std::make_shared<HostLog>()};
    Engine::Subscription Information = Engine::InstallDevice<Engine::IDeviceInformation>(
        std::make_shared<Engine::FixedDeviceInformation>(Engine::DeviceDescription{.PersistentDataPath = Folder}));
};

}  // namespace Kivra::Testing
