#pragma once

#include <gtest/gtest.h>

#include "engine/math/math.h"

/// Comparisons with a tolerance, for EXPECT_TRUE(Near(actual, expected)).
namespace Kivra::Testing {

testing::AssertionResult Near(const Engine::Vec3& actual, const Engine::Vec3& expected, float distance = 1e-4f);
/// As turns, so q is near -q.
testing::AssertionResult Near(const Engine::Quat& actual, const Engine::Quat& expected, float degrees = 0.01f);
testing::AssertionResult Near(const Engine::Mat4& actual, const Engine::Mat4& expected, float distance = 1e-4f);

}  // namespace Kivra::Testing
