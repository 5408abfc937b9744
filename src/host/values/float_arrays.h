#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "host/values/byte_images.h"

// Engine values as the floats that messages carry. Nothing here changes an axis, a sign or a unit, or normalises. A
// rotation is x, y, z, w. Reading past the end of the floats throws std::out_of_range.
namespace Kivra::Stage::SDK {

std::array<float, 2> ToArray(const Engine::Vec2& v);
std::array<float, 3> ToArray(const Engine::Vec3& v);
std::array<float, 4> ToArray(const Engine::Vec4& v);
std::array<float, 4> ToArray(const Engine::Quat& q);
/// Row by row, which is not how the engine stores it.
std::array<float, 16> ToArray(const Engine::Mat4& m);

Engine::Vec2 ToVector2(std::span<const float> v, std::size_t startIndex = 0);
Engine::Vec3 ToVector3(std::span<const float> v, std::size_t startIndex = 0);
Engine::Vec4 ToVector4(std::span<const float> v, std::size_t startIndex = 0);
Engine::Quat ToQuaternion(std::span<const float> v, std::size_t startIndex = 0);
/// Row by row. Throws std::invalid_argument unless there are exactly 16 floats.
Engine::Mat4 ToMatrix4x4(std::span<const float> array, std::size_t startIndex = 0);

/// One value for every `step` floats, filled from the front of them in the order in which the engine stores a T.
template <PlainValue T>
std::vector<T> ToMarshalArray(std::span<const float> source, std::size_t step) {
    std::vector<T> values(step == 0 ? 0 : source.size() / step);
    CopyFrom(values, std::as_bytes(source), {.ByteCount = std::span(values).size_bytes()});
    return values;
}

std::vector<Engine::Vec2> ToVector2Array(std::span<const float> v);
std::vector<Engine::Vec3> ToVector3Array(std::span<const float> v);
std::vector<Engine::Vec4> ToVector4Array(std::span<const float> v);
std::vector<Engine::Quat> ToQuaternionArray(std::span<const float> v);
/// Column by column, unlike ToMatrix4x4.
std::vector<Engine::Mat4> ToMatrix4x4Array(std::span<const float> v);

}  // namespace Kivra::Stage::SDK
