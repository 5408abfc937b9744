#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/image/image.h"

/// JPEG and PNG files in memory. Safe from any thread.
namespace Kivra::Engine {

/// A JPEG or a PNG, as RGBA. Nothing for other bytes, for a file that is cut short, and for one that claims a side
/// above kMaxImageSide or more pixels than its length could hold; such a claim allocates nothing.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> file);

/// `quality` is clamped to 1..100, and opacity is dropped. Throws std::runtime_error for an empty image.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);

/// Throws std::runtime_error for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace Kivra::Engine
