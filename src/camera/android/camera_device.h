#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/lumo_enums.h"

namespace Kivra::Stage::SDK::CameraAdapters::Android {

/// One mode in which a camera can record.
struct CameraSetting {
    int Width = 0;
    int Height = 0;
    int FPS = 0;
    bool IsHighSpeed = false;

    std::int64_t PixelCount() const { return std::int64_t{Width} * Height; }
    /// As "1280x720@120*", where the star marks high speed.
    std::string ToString() const;
};

/// One camera as the plugin reports it.
struct CameraDevice {
    std::string Id;
    Kivra::LensFacing LensFacing{};
    /// In the plugin's order.
    std::vector<CameraSetting> Settings;

    /// Going through the modes in order, each that is faster or larger than the choice so far replaces it. Nothing for
    /// a camera without modes.
    std::optional<CameraSetting> BestSlowMotionSetting() const;
    std::optional<CameraSetting> FindSettings(int width, int height, int fps) const;
};

}  // namespace Kivra::Stage::SDK::CameraAdapters::Android
