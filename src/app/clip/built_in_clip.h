#pragma once

#include <string_view>

namespace Kivra::App {

/// A seamless loop in the keyframe text format: the persons "clip-left" and "clip-right" with 67 joints each, and one
/// object of the type "Drone", all within two metres of the origin's vertical. It is generated during the build.
std::string_view BuiltInClip();

}  // namespace Kivra::App
