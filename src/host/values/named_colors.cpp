#include "host/values/named_colors.h"

#include <algorithm>

#include "engine/core/text.h"

namespace Kivra::Stage::SDK {
namespace {

struct NamedColor {
    std::string_view Name;
    Engine::Color Color;
};

constexpr NamedColor kColors[] = {
    {"white", {1, 1, 1}},
    {"silver", {0.75f, 0.75f, 0.75f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"black", {0, 0, 0}},
    {"red", {1, 0, 0}},
    {"maroon", {0.5f, 0, 0}},
    {"yellow", Engine::kYellow},
    {"olive", {0.5f, 0.5f, 0}},
    {"lime", {0, 1, 0}},
    {"green", {0, 0.5f, 0}},
    {"aqua", {0, 1, 1}},
    {"teal", {0, 0.5f, 0.5f}},
    {"blue", {0, 0, 1}},
    {"navy", {0, 0, 0.5f}},
    {"fuchsia", {1, 0, 1}},
    {"purple", {0.5f, 0, 0.5f}},
    {"orange", {1, 0.647f, 0}},
    {"pink", {1, 0.753f, 0.796f}},
    {"gold", {1, 0.843f, 0}},
    {"beige", {0.96f, 0.96f, 0.86f}},
    {"brown", {0.65f, 0.16f, 0.16f}},
    {"coral", {1, 0.5f, 0.31f}},
    {"cyan", {0, 1, 1}},
    {"indigo", {0.29f, 0, 0.51f}},
    {"ivory", {1, 1, 0.94f}},
    {"khaki", {0.94f, 0.9f, 0.55f}},
    {"lavender", {0.9f, 0.9f, 0.98f}},
    {"lightblue", {0.678f, 0.847f, 0.902f}},
    {"lightyellow", {1, 1, 0.878f}},
    {"magenta", {1, 0, 1}},
    {"peach", {1, 0.855f, 0.725f}},
    {"plum", {0.867f, 0.627f, 0.867f}},
    {"salmon", {0.98f, 0.5f, 0.447f}},
    {"violet", {0.933f, 0.51f, 0.933f}},
    {"tan", {0.824f, 0.706f, 0.549f}},
    {"turquoise", {0.251f, 0.878f, 0.816f}},
    {"yellowgreen", {0.604f, 0.804f, 0.196f}},
    {"skyblue", {0.53f, 0.808f, 0.922f}},
    {"crimson", {0.863f, 0.078f, 0.235f}},
    {"darkblue", {0, 0, 0.545f}},
    {"darkgreen", {0, 0.392f, 0}},
    {"darkred", {0.545f, 0, 0}},
    {"darkorange", {1, 0.549f, 0}},
    {"darkviolet", {0.58f, 0, 0.827f}},
    {"lightgreen", {0.565f, 0.933f, 0.565f}},
    {"lightpink", {1, 0.714f, 0.757f}},
    {"lightgray", {0.827f, 0.827f, 0.827f}},
    {"lightgrey", {0.827f, 0.827f, 0.827f}},
    {"darkgray", {0.663f, 0.663f, 0.663f}},
    {"darkgrey", {0.663f, 0.663f, 0.663f}},
    {"midnightblue", {0.098f, 0.098f, 0.439f}},
    {"royalblue", {0.255f, 0.412f, 0.882f}},
    {"forestgreen", {0.133f, 0.545f, 0.133f}},
    {"slateblue", {0.415f, 0.353f, 0.804f}},
    {"seagreen", {0.18f, 0.545f, 0.341f}},
    {"darkslateblue", {0.282f, 0.239f, 0.545f}},
    {"goldenrod", {0.855f, 0.647f, 0.125f}},
    {"darkorchid", {0.6f, 0.196f, 0.8f}},
    {"deepskyblue", {0, 0.749f, 1}},
    {"firebrick", {0.698f, 0.133f, 0.133f}},
    {"cornflowerblue", {0.392f, 0.584f, 0.929f}},
    {"darkgoldenrod", {0.722f, 0.525f, 0.043f}},
    {"powderblue", {0.69f, 0.878f, 0.902f}},
    {"rosybrown", {0.737f, 0.561f, 0.561f}},
};

}  // namespace

Engine::Color Parse(std::string_view colorName) {
    const auto* match = std::ranges::find(kColors, Engine::ToLower(colorName), &NamedColor::Name);
    return match == std::end(kColors) ? Engine::kClear : match->Color;
}

}  // namespace Kivra::Stage::SDK
