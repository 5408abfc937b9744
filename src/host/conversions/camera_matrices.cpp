#include "host/conversions/camera_matrices.h"

#include <cmath>

#include "host/values/float_arrays.h"

namespace Kivra::Stage::SDK {

Engine::Mat4 GetIntrisic(const GRPC::Velmo::VelmoCameraInfo& info) {
    return ToMatrix4x4(ConvertToArray<float>(info.intrisic()));
}

Engine::Mat4 GetExtrensic(const GRPC::Velmo::VelmoCameraInfo& info) {
    const Engine::Mat4 halfTurn = Engine::Trs(Engine::kZero, Engine::kNoRotation, {-1, -1, 1});
    return halfTurn * ToMatrix4x4(ConvertToArray<float>(info.extrensic()));
}

float GetVerticalFOV(const GRPC::Velmo::VelmoCameraInfo& info) {
    const Engine::Mat4 intrinsic = GetIntrisic(info);
    const float principalY = intrinsic[2][1];
    const float focalY = intrinsic[1][1];
    return glm::degrees(2 * std::atan(principalY / focalY));
}

}  // namespace Kivra::Stage::SDK
