#include "support/engine/near.h"

#include <fmt/format.h>

#include <span>

namespace Kivra::Testing {
namespace {

using namespace Engine;

template <class T>
std::string TextOf(const T& value) {
    return fmt::format("({})", fmt::join(std::span(reinterpret_cast<const float*>(&value), sizeof value / 4), ", "));
}

template <class T>
testing::AssertionResult Judge(const T& actual, const T& expected, float error, float tolerance) {
    return testing::AssertionResult(IsFinite(actual) && error <= tolerance)
           << TextOf(actual) << " is " << error << " from " << TextOf(expected);
}

}  // namespace

testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float distance) {
    return Judge(actual, expected, glm::distance(actual, expected), distance);
}

testing::AssertionResult Near(const Quat& actual, const Quat& expected, float degrees) {
    return Judge(actual, expected, Angle(actual, expected), degrees);
}

testing::AssertionResult Near(const Mat4& actual, const Mat4& expected, float distance) {
    float error = 0;
    for (int column = 0; column < 4; ++column) error = std::max(error, glm::distance(actual[column], expected[column]));
    return Judge(actual, expected, error, distance);
}

}  // namespace Kivra::Testing
