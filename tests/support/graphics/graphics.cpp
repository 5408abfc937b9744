#include "support/graphics/graphics.h"

#include "devices/desktop/window/sdl_display.h"
#include "engine/device/devices.h"

namespace Kivra::Testing {

using namespace Engine;

Graphics::Graphics() : _installed(InstallDevice<IDisplay>(Devices::SdlDisplay::Offscreen())) {}

bool IsAlike(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::optional<Rect> AreaOf(const Image& image, const Color& color, float tolerance) {
    std::optional<Rect> area;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (!IsAlike(image.Pixel(x, y), color, tolerance)) continue;
            const Rect pixel{Vec2(x, y), Vec2(x + 1, y + 1)};
            area = area ? Rect{glm::min(area->Min, pixel.Min), glm::max(area->Max, pixel.Max)} : pixel;
        }
    }
    return area;
}

testing::AssertionResult Covers(const Image& image, const Color& color, const Rect& expected, float tolerance,
                                float slack) {
    const auto area = AreaOf(image, color, tolerance);
    if (!area) return testing::AssertionFailure() << "no pixel has the colour";
    const Vec4 error = glm::abs(Vec4(area->Min - expected.Min, area->Max - expected.Max));
    return testing::AssertionResult(glm::all(glm::lessThanEqual(error, Vec4(slack))))
           << "covers " << area->Min.x << "," << area->Min.y << " to " << area->Max.x << "," << area->Max.y;
}

}  // namespace Kivra::Testing
