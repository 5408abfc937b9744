#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/subscription.h"
#include "engine/image/image.h"
#include "engine/render/view.h"

namespace Kivra::Testing {

/// Gives the machine an off-screen display for as long as it exists, so that cameras draw real pixels.
class Graphics {
public:
    Graphics();

private:
    Engine::Subscription _installed;
};

/// Red, green and blue each differ by no more than `tolerance`.
bool IsAlike(const Engine::Color& a, const Engine::Color& b, float tolerance = 0.1f);

/// The outer edges of the pixels that are like `color`, from the top left of the image; nothing when there is none.
std::optional<Engine::Rect> AreaOf(const Engine::Image& image, const Engine::Color& color, float tolerance = 0.1f);

/// Each edge of the AreaOf `color` is within `slack` pixels of where it is expected.
testing::AssertionResult Covers(const Engine::Image& image, const Engine::Color& color, const Engine::Rect& expected,
                                float tolerance = 0.1f, float slack = 1);

}  // namespace Kivra::Testing
