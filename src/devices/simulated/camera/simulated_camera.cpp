/*
 * Draws the moving test picture and offers it as a camera. The query's device makes a sensor for
 * the wanted mode, and the sensor sleeps until a frame is due, then draws the picture for the
 * current steady-clock time. Recordings share the drawing and the sleeping, but count their
 * seconds from their own first frame.
 */
#include "devices/simulated/camera/simulated_camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "devices/capture/threaded_camera.h"

namespace Kivra::Devices {
namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

/// Fills the rows from `top` to before `bottom` with equal pixels in each column.
template <class ColorAt>
void DrawBand(Image& picture, int top, int bottom, float gain, ColorAt colorAt) {
    // A picture one pixel high has no rows above the strip, and `top` must be a real row below.
    if (top >= bottom) return;
    for (int x = 0; x < picture.Width(); ++x) {
        const Color color = colorAt(static_cast<double>(x) / picture.Width());
        picture.SetPixel(x, top, {color.r * gain, color.g * gain, color.b * gain});
    }
    const auto first = picture.Row(top);
    for (int y = top + 1; y < bottom; ++y) std::copy_n(first.data(), first.size(), picture.Row(y).data());
}

class TestPictureSensor final : public ISensor {
public:
    explicit TestPictureSensor(const CameraMode& wanted)
        : _mode{Granted(wanted.Width, 1280, 4096), Granted(wanted.Height, 720, 4096),
                Granted(wanted.FrameRate, 30, 120)} {}

    int FrameRate() const override { return _mode.FrameRate; }
    void Apply(const CameraControls& controls) override { _exposureBias = controls.ExposureBias; }

    bool Capture(Image& picture, const std::stop_token& stop) override {
        if (!SleepUntil(_due, stop)) return false;
        const Clock::time_point now = Clock::now();
        // Counting from the last due time keeps small delays from adding up, and `now` prevents a
        // burst after a long one. At 30 frames a second, a frame due at 0 ms but taken at 5 makes
        // the next due at 33; taken at 50, it makes the next due at once.
        _due = std::max(_due + Clock::duration(std::chrono::seconds(1)) / _mode.FrameRate, now);
        picture.Reshape(_mode.Width, _mode.Height);
        DrawTestPicture(picture, std::chrono::duration<double>(now.time_since_epoch()).count(), _exposureBias);
        return true;
    }

private:
    // For a width, 0 gives 1280, 640 stays, and 5000 becomes 4096.
    static int Granted(int wanted, int usual, int most) { return wanted <= 0 ? usual : std::min(wanted, most); }

    const CameraMode _mode;
    float _exposureBias = 0;
    Clock::time_point _due = Clock::now();
};

}  // namespace

void DrawTestPicture(Image& picture, double seconds, float exposureBias) {
    constexpr std::array<Color, 7> kBars{{{1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0}, {1, 0, 1}, {1, 0, 0}, {0, 0, 1}}};
    constexpr double kSecondsAcross = 4;
    constexpr double kBlockWidth = 0.1;
    // Pixels are roughly the square root of the light, which a stop doubles.
    const float gain = 0.75f * std::exp2(exposureBias / 2);
    const int stripTop = picture.Height() * 3 / 4;

    // `x` stays below 1, so the index stays below 7: the last of 1280 columns gives 6.99, hence
    // bar 6.
    DrawBand(picture, 0, stripTop, gain, [&](double x) { return kBars[static_cast<std::size_t>(x * kBars.size())]; });
    DrawBand(picture, stripTop, picture.Height(), gain, [&](double x) {
        // Subtracting the floor wraps the block around the right edge. After 5 s its left edge is
        // at 1.25, so `x` = 0.3 gives -0.95, which wraps to 0.05 and is white.
        const double pastEdge = x - seconds / kSecondsAcross;
        return pastEdge - std::floor(pastEdge) < kBlockWidth ? kWhite : Color{0.2f, 0.2f, 0.2f};
    });
}

bool SleepUntil(Clock::time_point then, const std::stop_token& stop) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    // Nobody notifies this and the condition is never true, so only the time or a stop ends the
    // wait. A time already past returns at once.
    std::condition_variable_any().wait_until(lock, stop, then, [] { return false; });
    return !stop.stop_requested();
}

SimulatedCameraQuery::SimulatedCameraQuery()
    : _device(std::make_shared<ThreadedCamera>(
          [](const CameraMode& wanted) { return std::make_unique<TestPictureSensor>(wanted); }, ExposureRange{-2, 2})) {
}

}  // namespace Kivra::Devices
