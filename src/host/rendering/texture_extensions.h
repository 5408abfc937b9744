#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/image.h"

/// Scaling and encoding pictures, such as a texture's Pixels(). The work is done in memory, so it needs no graphics
/// device and is safe from any thread. An empty source throws std::invalid_argument, as does a side that no image
/// can have.
namespace Kivra::Stage::SDK::TextureExtensions {

Engine::Image Resample(const Engine::Image& source, int width, int height);

/// Stretches `source` over the whole of `target`, and answers `target`.
Engine::Image& ResampleTo(const Engine::Image& source, Engine::Image& target);

/// A JPEG of `source`, each side clamped on its own between 2 and the given maximum. `target` is working memory that
/// the caller keeps for the next call; it may start empty.
std::vector<std::uint8_t> EncodeToJPG(const Engine::Image& source, Engine::Image& target, int width, int height,
                                      int quality = 70);

}  // namespace Kivra::Stage::SDK::TextureExtensions
