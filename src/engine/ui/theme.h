#pragma once

#include "engine/math/color.h"

/// The colours and measures of the panels. Lengths are canvas units, which are pixels on the screen.
namespace Kivra::Engine::Theme {

inline constexpr Color kPanel{0.09f, 0.10f, 0.13f, 0.97f};
/// A group or a row on a panel.
inline constexpr Color kCard{0.14f, 0.16f, 0.20f};
/// The hollow of an input, a track or a list.
inline constexpr Color kWell{0.05f, 0.06f, 0.08f};
/// The face of a control that stands out of the panel.
inline constexpr Color kControl{0.23f, 0.26f, 0.33f};
inline constexpr Color kAccent{0.18f, 0.50f, 0.93f};
inline constexpr Color kText{0.92f, 0.93f, 0.96f};
inline constexpr Color kMutedText{0.62f, 0.66f, 0.73f};
inline constexpr Color kErrorText{1, 0.42f, 0.38f};

inline constexpr float kFontSize = 15;
inline constexpr float kHeadingSize = 20;
inline constexpr float kRowHeight = 32;
inline constexpr float kControlRadius = 6;
inline constexpr float kPanelRadius = 12;

}  // namespace Kivra::Engine::Theme
