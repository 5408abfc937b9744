#pragma once

#include "engine/math/math.h"
#include "protocol/velmo.h"

// The calibration of one of the vision server's cameras. Each throws std::invalid_argument unless its matrix has
// exactly 16 floats.
namespace Kivra::Stage::SDK {

/// Focal lengths and principal point, in pixels.
Engine::Mat4 GetIntrisic(const GRPC::Velmo::VelmoCameraInfo& info);

/// The extrinsic matrix, turned half round the camera's forward axis: a picture's y runs down, and ours up.
Engine::Mat4 GetExtrensic(const GRPC::Velmo::VelmoCameraInfo& info);

/// In degrees, taking the principal point for the middle of the picture.
float GetVerticalFOV(const GRPC::Velmo::VelmoCameraInfo& info);

}  // namespace Kivra::Stage::SDK
