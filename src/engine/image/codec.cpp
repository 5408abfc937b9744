/*
 * Converts between images and JPEG or PNG bytes with libjpeg-turbo and libpng. Decoding picks the
 * format by the PNG signature, reads the header, checks the claimed size against the file's
 * length, and only then allocates the pixels. A file that cannot be decoded gives an empty
 * optional, while a failed encoding throws. Handles and library buffers have owners that release
 * them on every way out.
 */
#include "engine/image/codec.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Kivra::Engine {
namespace {

/// Above what either format reaches on a blank picture: deflate packs about 1,000 bytes of 8 one-bit pixels into one.
constexpr std::size_t kMaxPixelsPerByte = 8400;

using JpegCodec = std::unique_ptr<void, decltype(&tjDestroy)>;

// Frees what libpng attached to the image on each return path. A copy would free the same memory
// twice, so copying is deleted.
struct PngFile : png_image {
    PngFile() : png_image{.version = PNG_IMAGE_VERSION} {}
    PngFile(const PngFile&) = delete;
    ~PngFile() { png_image_free(this); }
};

bool IsCredible(std::int64_t width, std::int64_t height, std::size_t fileSize) {
    // The size test comes first and keeps the product small. A file of 100 bytes may claim up to
    // 840,000 pixels, so 1000 x 800 passes and 1000 x 1000 does not.
    return IsValidImageSize(width, height) && static_cast<std::size_t>(width * height) <= fileSize * kMaxPixelsPerByte;
}

/// Many cameras pad their frames, which the decoder warns of although the picture is whole.
bool IsHarmlessWarning(const JpegCodec& codec) {
    return tjGetErrorCode(codec.get()) == TJERR_WARNING &&
           std::string_view(tjGetErrorStr2(codec.get())).find("extraneous bytes") != std::string_view::npos;
}

std::optional<Image> DecodeJpeg(std::span<const std::uint8_t> file) {
    const JpegCodec codec(tjInitDecompress(), tjDestroy);
    int width = 0, height = 0, subsampling = 0, colorSpace = 0;
    // A header that cannot be read leaves the size at zero.
    tjDecompressHeader3(codec.get(), file.data(), file.size(), &width, &height, &subsampling, &colorSpace);
    if (!IsCredible(width, height, file.size())) return std::nullopt;

    Image image(width, height);
    // The zero after the width is the row pitch and means rows without padding, as Image stores
    // them. The scan limit makes a progressive file with an excessive number of scans fail instead
    // of taking very long.
    const int result = tjDecompress2(codec.get(), file.data(), file.size(), image.Bytes().data(), width, 0, height,
                                     TJPF_RGBA, TJFLAG_LIMITSCANS);
    if (result != 0 && !IsHarmlessWarning(codec)) return std::nullopt;
    return image;
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> file) {
    PngFile png;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return std::nullopt;
    if (!IsCredible(png.width, png.height, file.size())) return std::nullopt;

    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    // Set after the header is read, which fills in the file's own format, and before the pixels
    // are, so that libpng converts them to RGBA.
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_finish_read(&png, nullptr, image.Bytes().data(), 0, nullptr)) return std::nullopt;
    return image;
}

}  // namespace

std::optional<Image> DecodeImage(std::span<const std::uint8_t> file) {
    constexpr std::size_t kPngSignatureSize = 8;
    // The signature comparison reads eight bytes, so a shorter file must be turned away first.
    if (file.size() < kPngSignatureSize) return std::nullopt;
    return png_sig_cmp(file.data(), 0, kPngSignatureSize) == 0 ? DecodePng(file) : DecodeJpeg(file);
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
    const JpegCodec codec(tjInitCompress(), tjDestroy);
    const bool isGray = image.Format() == PixelFormat::Gray;
    // A null buffer makes the library allocate one, which tjFree must release.
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    const int result =
        tjCompress2(codec.get(), image.Bytes().data(), image.Width(), 0, image.Height(), isGray ? TJPF_GRAY : TJPF_RGBA,
                    &bytes, &size, isGray ? TJSAMP_GRAY : TJSAMP_420, std::clamp(quality, 1, 100), 0);
    // Takes ownership before the result is checked, so the buffer is also freed when the throw
    // below leaves the function.
    const std::unique_ptr<unsigned char, decltype(&tjFree)> owner(bytes, tjFree);
    if (result != 0) throw std::runtime_error(std::string("Cannot encode a JPEG: ") + tjGetErrorStr2(codec.get()));
    return {bytes, bytes + size};
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    if (image.IsEmpty()) throw std::runtime_error("Cannot encode a PNG: the image is empty.");
    PngFile png;
    png.width = image.Width();
    png.height = image.Height();
    png.format = image.Format() == PixelFormat::Gray ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;

    // An upper bound for the encoded file. Writing replaces it with the actual length, to which
    // the vector is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::vector<std::uint8_t> file(size);
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, image.Bytes().data(), 0, nullptr)) {
        throw std::runtime_error(std::string("Cannot encode a PNG: ") + png.message);
    }
    file.resize(size);
    return file;
}

}  // namespace Kivra::Engine
