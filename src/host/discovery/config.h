#pragma once

#include <atomic>
#include <string>

namespace Kivra::Discovery {

/// The built-in configuration. Nothing is read from storage.
struct Config {
    struct DiscoveryConfig {
        /// What a seeker sends, and the only text that a responder answers with a port.
        std::string Version = "1.0.0";
        /// Atomic because an embedded Bralt may move it while a seeker reads it.
        std::atomic<int> DiscoveryPort = 1500;
        int RegistrationPort = 1501;
        int StageSDKPort = 1502;
        int VelmoPort = 1503;
    };

    struct RenderingConfig {
        int JpgQuality = 20;
        int FrameRate = 30;
    };

    struct HoloLensCredentials {};

    DiscoveryConfig Discovery;
    RenderingConfig Rendering;
    HoloLensCredentials HoloLensCreds;
};

namespace ConfigLoader {

/// The one configuration of the process.
inline Config& Instance() {
    static Config config;
    return config;
}

}  // namespace ConfigLoader
}  // namespace Kivra::Discovery
