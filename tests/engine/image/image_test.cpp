/*
 * Checks encoding, decoding and resampling on one small picture whose red quarter makes a flipped,
 * shifted or color-swapped result visible. PNG has to return the exact pixels, JPEG only close
 * ones. Damaged files are made from good ones, by cutting off the end or by rewriting the size in
 * the header.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/image/codec.h"

namespace Kivra::Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Blue, with a red quarter at the top left.
Image Flag() {
    Image image(64, 32, kBlue);
    for (int i = 0; i < 32 * 16; ++i) image.SetPixel(i % 32, i / 32, kRed);
    return image;
}

Bytes JpegClaiming(int width, int height) {
    Bytes file = EncodeJpeg(Flag(), 90);
    const auto frame = std::ranges::search(file, Bytes{0xFF, 0xC0}).begin();
    // After the two marker bytes come two of length and one of precision, so the height starts at
    // offset 5, followed by the width, high byte first. 8193 becomes 32 and 1, as 32 * 256 + 1.
    std::ranges::copy(std::array{height / 256, height % 256, width / 256, width % 256}, frame + 5);
    return file;
}

TEST(Codec, PngIsExactAndJpegIsClose) {
    Image flag = Flag();
    flag.SetPixel(63, 31, kGreen.WithAlpha(0.5f));
    EXPECT_EQ(DecodeImage(EncodePng(flag)), flag);

    const Image photo = DecodeImage(EncodeJpeg(flag, 90)).value();
    // The three samples lie well inside their areas, where JPEG's blur at the color edges does not
    // reach.
    EXPECT_GT(photo.Pixel(8, 4).r, 0.95f);
    EXPECT_GT(photo.Pixel(8, 28).b, 0.95f);
    EXPECT_GT(photo.Pixel(56, 4).b, 0.95f);
    // Qualities outside the usual range are accepted and still keep their order.
    EXPECT_LT(EncodeJpeg(flag, -5).size(), EncodeJpeg(flag, 500).size());
    EXPECT_EQ(DecodeImage(EncodeJpeg(Image(8, 8, PixelFormat::Gray), 90)), Image(8, 8, kBlack));
}

TEST(Codec, RefusesWhatIsNoWholeImage) {
    const auto cut = [](Bytes file) { return Bytes(file.begin(), file.end() - 30); };
    for (const Bytes& file :
         {Bytes(), Bytes{0xFF, 0xD8}, Bytes(4000, 0x5A), cut(EncodePng(Flag())), cut(EncodeJpeg(Flag(), 90)),
          JpegClaiming(8193, 1), JpegClaiming(60000, 60000), JpegClaiming(8192, 8192), JpegClaiming(0, 0)}) {
        EXPECT_FALSE(DecodeImage(file)) << file.size() << " bytes";
    }
    EXPECT_THROW(EncodeJpeg(Image(), 90), std::runtime_error);
    EXPECT_THROW(Image(kMaxImageSide + 1, 1), std::invalid_argument);
}

TEST(Codec, AcceptsTheLongestSideAndAPaddedCameraFrame) {
    EXPECT_TRUE(DecodeImage(EncodePng(Image(kMaxImageSide, 64))));
    Bytes padded = EncodeJpeg(Flag(), 90);
    // The last two bytes are the end marker, so the zeros land between the picture data and the
    // marker.
    padded.insert(padded.end() - 2, 40, 0);
    EXPECT_TRUE(DecodeImage(padded));
}

TEST(Resample, KeepsThePictureInPlaceAndBlendsNeighbours) {
    Image small(2, 2);
    Resample(Flag(), small);
    EXPECT_EQ(small.Pixel(0, 0), kRed);
    EXPECT_EQ(small.Pixel(1, 0), kBlue);
    EXPECT_EQ(small.Pixel(0, 1), kBlue);

    Image large(4, 2);
    Resample(small, large);
    EXPECT_EQ(large.Pixel(0, 0), kRed);
    // Pixel centers are aligned: the center of pixel 1 of 4 lies at 1.5 / 4 * 2 - 0.5 = 0.25
    // between the two source pixels, which gives 0.75 red. The outer pixels fall beyond the source
    // centers and take the edge color.
    EXPECT_NEAR(large.Pixel(1, 0).r, 0.75f, 0.01f);
    EXPECT_EQ(large.Pixel(3, 0), kBlue);
}

}  // namespace
}  // namespace Kivra::Engine
