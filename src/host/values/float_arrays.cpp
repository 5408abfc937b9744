#include "host/values/float_arrays.h"

#include <bit>
#include <stdexcept>

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;

static_assert(offsetof(Quat, w) == 3 * sizeof(float), "A rotation's image is x, y, z, w.");

template <class T>
T ValueAt(std::span<const float> floats, std::size_t startIndex) {
    if (startIndex > floats.size() || floats.size() - startIndex < sizeof(T) / sizeof(float)) {
        throw std::out_of_range("Index was outside the bounds of the array.");
    }
    T value;
    CopyFrom(std::span(&value, 1), std::as_bytes(floats.subspan(startIndex)));
    return value;
}

}  // namespace

std::array<float, 2> ToArray(const Vec2& v) { return {v.x, v.y}; }
std::array<float, 3> ToArray(const Vec3& v) { return {v.x, v.y, v.z}; }
std::array<float, 4> ToArray(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
std::array<float, 4> ToArray(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
std::array<float, 16> ToArray(const Mat4& m) { return std::bit_cast<std::array<float, 16>>(glm::transpose(m)); }

Vec2 ToVector2(std::span<const float> v, std::size_t startIndex) { return ValueAt<Vec2>(v, startIndex); }
Vec3 ToVector3(std::span<const float> v, std::size_t startIndex) { return ValueAt<Vec3>(v, startIndex); }
Vec4 ToVector4(std::span<const float> v, std::size_t startIndex) { return ValueAt<Vec4>(v, startIndex); }
Quat ToQuaternion(std::span<const float> v, std::size_t startIndex) { return ValueAt<Quat>(v, startIndex); }

Mat4 ToMatrix4x4(std::span<const float> array, std::size_t startIndex) {
    if (array.size() != 16) throw std::invalid_argument("Array size must be 16");
    return glm::transpose(ValueAt<Mat4>(array, startIndex));
}

std::vector<Vec2> ToVector2Array(std::span<const float> v) { return ToMarshalArray<Vec2>(v, 2); }
std::vector<Vec3> ToVector3Array(std::span<const float> v) { return ToMarshalArray<Vec3>(v, 3); }
std::vector<Vec4> ToVector4Array(std::span<const float> v) { return ToMarshalArray<Vec4>(v, 4); }
std::vector<Quat> ToQuaternionArray(std::span<const float> v) { return ToMarshalArray<Quat>(v, 4); }
std::vector<Mat4> ToMatrix4x4Array(std::span<const float> v) { return ToMarshalArray<Mat4>(v, 16); }

}  // namespace Kivra::Stage::SDK
