/*
 * Formats a recording mode as text and searches a camera's modes in list order, so that order can
 * decide the result.
 */
#include "camera/android/camera_device.h"

#include <fmt/format.h>

namespace Kivra::Stage::SDK::CameraAdapters::Android {

std::string CameraSetting::ToString() const {
    return fmt::format("{}x{}@{}{}", Width, Height, FPS, IsHighSpeed ? "*" : "");
}

std::optional<CameraSetting> CameraDevice::BestSlowMotionSetting() const {
    std::optional<CameraSetting> choice;
    for (const CameraSetting& setting : Settings) {
        // No choice yet counts as 0x0@0. After 1920x1080@30, a 1280x720@120 mode takes over for
        // its rate, though it is smaller.
        const CameraSetting best = choice.value_or(CameraSetting{});
        if (setting.FPS > best.FPS || setting.PixelCount() > best.PixelCount()) choice = setting;
    }
    return choice;
}

std::optional<CameraSetting> CameraDevice::FindSettings(int width, int height, int fps) const {
    for (const CameraSetting& setting : Settings) {
        // IsHighSpeed is not compared, so of two modes that differ only in it, the first is
        // returned.
        if (setting.Width == width && setting.Height == height && setting.FPS == fps) return setting;
    }
    return std::nullopt;
}

}  // namespace Kivra::Stage::SDK::CameraAdapters::Android
