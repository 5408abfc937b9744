/*
 * Covers the parts of camera capture that need no camera: choosing among offered formats,
 * converting raw buffers to pictures, and searching a folder for a device. Colors are compared
 * with a tolerance, since YUV and JPEG both round. The searched folder carries the process id in
 * its name, so parallel runs do not share it.
 */
#include "devices/desktop/camera/v4l2_camera.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <vector>

#include "devices/desktop/camera/capture_format.h"
#include "engine/image/codec.h"

namespace Kivra::Devices {
namespace {

using namespace Engine;
using enum CaptureEncoding;

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.02);
    EXPECT_NEAR(actual.g, expected.g, 0.02);
    EXPECT_NEAR(actual.b, expected.b, 0.02);
}

TEST(CaptureFormat, PrefersTheSizeThenTheRateThenTheCheaperEncoding) {
    const std::vector<CaptureFormat> offered{{Mjpeg, {640, 480, 30}},
                                             {Yuyv, {640, 480, 30}},
                                             {Yuyv, {1280, 720, 10}},
                                             {Mjpeg, {1280, 720, 60}},
                                             {Mjpeg, {1920, 1080, 30}}};
    // Pairs a wanted mode with the index of the expected offer. For 1280x720 at 30 the offer of 60
    // beats that of 10, though 10 is nearer, because it reaches the wanted rate. At 5 both reach
    // it and the lower one wins; at 240 neither does and the faster one wins. The INT_MIN rate
    // would overflow a plain int subtraction.
    const std::pair<CameraMode, std::size_t> cases[] = {
        {{640, 480, 30}, 1},
        {{1280, 720, 30}, 3},
        {{1280, 720, 5}, 2},
        {{1200, 700, 240}, 3},
        {{INT_MAX, INT_MAX, INT_MIN}, 4},
        {{INT_MIN, 0, 0}, 1},
    };
    for (const auto& [wanted, index] : cases) {
        const CaptureFormat chosen = ChooseFormat(offered, wanted).value();
        // Encoding and width together are unique among the five offers, so they identify the
        // chosen one.
        EXPECT_EQ(chosen.Encoding, offered[index].Encoding) << index;
        EXPECT_EQ(chosen.Mode.Width, offered[index].Mode.Width) << index;
    }
    EXPECT_FALSE(ChooseFormat({}, {640, 480, 30}));
}

TEST(CaptureFormat, ConvertsPaddedRowsAndJpegsAndRefusesShortBuffers) {
    // Black and white, two bytes of padding, then red twice.
    const std::vector<std::uint8_t> yuyv{16, 128, 235, 128, 9, 9, 81, 90, 81, 240};
    Image picture;
    // A row is 4 bytes of pixels plus 2 of padding, and the last row may lack the padding: 6 + 4 =
    // 10 bytes suffice, while 9 are refused below.
    ASSERT_TRUE(ConvertCapture(yuyv, {Yuyv, {2, 2}}, 6, picture));
    ExpectColor(picture.Pixel(0, 0), kBlack);
    ExpectColor(picture.Pixel(1, 0), kWhite);
    ExpectColor(picture.Pixel(1, 1), kRed);
    EXPECT_FALSE(ConvertCapture(std::span(yuyv).first(9), {Yuyv, {2, 2}}, 6, picture));

    const std::vector<std::uint8_t> jpeg = EncodeJpeg(Image(32, 16, kBlue), 95);
    ASSERT_TRUE(ConvertCapture(jpeg, {Mjpeg, {32, 16}}, 0, picture));
    ExpectColor(picture.Pixel(31, 15), kBlue);
    EXPECT_FALSE(ConvertCapture(std::span(jpeg).first(jpeg.size() / 2), {Mjpeg, {32, 16}}, 0, picture));
}

TEST(V4l2CameraQuery, FindsNoCameraAmongOtherFiles) {
    const auto folder = std::filesystem::path(testing::TempDir()) / ("kivra-video-" + std::to_string(getpid()));
    EXPECT_FALSE(V4l2CameraQuery(folder).CurrentDevice());
    std::filesystem::create_directory(folder);
    // An ordinary file with a device's name must not pass for a camera.
    std::ofstream(folder / "video0") << "no device";
    EXPECT_FALSE(V4l2CameraQuery(folder).CurrentDevice());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Kivra::Devices
