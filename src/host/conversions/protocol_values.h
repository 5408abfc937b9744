#pragma once

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "protocol/core.h"

// Between the protocol's values and the engine's, component for component: both are left-handed and in metres, and a
// rotation is not normalised on the way.
namespace Kivra::Stage::SDK {

Engine::Vec2 ToStage(const Core::Vector2& v);
Engine::Vec3 ToStage(const Core::Vector3& v);
Engine::Quat ToStage(const Core::Quaternion& q);
Engine::Color ToStage(const Core::Color& c);
// Each ToStage throws Engine::NullReferenceError for a field that its message leaves out, so that
// `ToStage(request->position())` refuses a request without a position instead of reading it as zero.

Core::Vector2 ToCore(const Engine::Vec2& v);
Core::Vector3 ToCore(const Engine::Vec3& v);
Core::Vector4 ToCore(const Engine::Vec4& v);
Core::Quaternion ToCore(const Engine::Quat& q);
Core::Color ToCore(const Engine::Color& c);

}  // namespace Kivra::Stage::SDK
