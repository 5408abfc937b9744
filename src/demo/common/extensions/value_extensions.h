/*
 * Small helpers for vectors, material colours and digit-only time stamps, whose padded parts join
 * without separators.
 */
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "engine/math/math.h"
#include "engine/render/material.h"

namespace Kivra::Common::inline Extensions {

inline Engine::Vec3 NegateY(const Engine::Vec3& v) { return {v.x, -v.y, v.z}; }

inline Engine::Material& SetAlpha(Engine::Material& material, std::string_view colorName, float value) {
    // The colour is read, given the new alpha and written back, so its other channels stay as they
    // were.
    material.SetColor(colorName, material.GetColor(colorName).WithAlpha(value));
    return material;
}
inline Engine::Material& SetAlpha(Engine::Material& material, float value) {
    return SetAlpha(material, Engine::kMainColor, value);
}

/// With a leading zero up to 9.
inline std::string GetDenaryString(int value) { return (value > 9 ? "" : "0") + std::to_string(value); }

/// "070809"
inline std::string GetHourMinuteSecondString(const std::tm& time) {
    return GetDenaryString(time.tm_hour) + GetDenaryString(time.tm_min) + GetDenaryString(time.tm_sec);
}

/// "20240305"
inline std::string GetYearMonthDayString(const std::tm& time) {
    // std::tm counts years from 1900 and months from 0, so tm_year 124, tm_mon 2 and tm_mday 5
    // give "20240305".
    return GetDenaryString(time.tm_year + 1900) + GetDenaryString(time.tm_mon + 1) + GetDenaryString(time.tm_mday);
}

// The largest unit comes first, as in "20240305070809", so for four-digit years the order of the
// text is the order of time.
inline std::string GetFullString(const std::tm& time) {
    return GetYearMonthDayString(time) + GetHourMinuteSecondString(time);
}

}  // namespace Kivra::Common::inline Extensions
