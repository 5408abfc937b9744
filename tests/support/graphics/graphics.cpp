#include "support/graphics/graphics.h"

#include "devices/desktop/window/sdl_display.h"
#include "engine/device/devices.h"

namespace Kivra::Testing {

using namespace Engine;

Graphics::Graphics() : _installed(InstallDevice<IDisplay>(Devices::SdlDisplay::Offscreen())) {}

bool IsAlike(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::optional<Area> AreaOf(const Image& image, const Color& color, float tolerance) {
    std::optional<Area> area;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (!IsAlike(image.Pixel(x, y), color, tolerance)) continue;
            const Area pixel{Vec2(x, y), Vec2(x + 1, y + 1)};
            area = area ? Area{glm::min(area->Min, pixel.Min), glm::max(area->Max, pixel.Max)} : pixel;
        }
    }
    return area;
}

}  // namespace Kivra::Testing
