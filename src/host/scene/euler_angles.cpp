#include "host/scene/euler_angles.h"

#include <cmath>

namespace Kivra::Stage::SDK {

using namespace Engine;

Quat BvhToStageRotation(const Vec3& eulerAngles, AxisOrder rotationOrder) {
    const Quat x = AngleAxis(-eulerAngles.x, kRight);
    const Quat y = AngleAxis(-eulerAngles.y, kUp);
    const Quat z = AngleAxis(-eulerAngles.z, kForward);
    switch (rotationOrder) {
        case AxisOrder::XYZ:
            return x * y * z;
        case AxisOrder::XZY:
            return x * z * y;
        case AxisOrder::YXZ:
            return y * x * z;
        case AxisOrder::YZX:
            return y * z * x;
        case AxisOrder::ZXY:
            return z * x * y;
        case AxisOrder::ZYX:
            return z * y * x;
    }
    return kNoRotation;
}

Quat EulerToQuaternion(const Vec3& e) {
    return AngleAxis(e.x, kUp) * AngleAxis(e.y, kForward) * AngleAxis(e.z, kRight);
}

Quat EulerToQuaternion2(const Vec3& e) { return FromEuler(e); }

Quat ToQuaternion(float yaw, float pitch, float roll) {
    return AngleAxis(yaw, kForward) * AngleAxis(pitch, kUp) * AngleAxis(roll, kRight);
}

Quat ToQuaternion(const Vec3& v) { return ToQuaternion(v.x, v.y, v.z); }

float EulerFilter(float value) {
    value = std::fmod(value, 360.0f);
    if (value > 180) return value - 360;
    return value <= -180 ? value + 360 : value;
}

Vec3 EulerFilter(const Vec3& v) { return {EulerFilter(v.x), EulerFilter(v.y), EulerFilter(v.z)}; }

Quat EulerFilter(const Quat& q) { return FromEuler(EulerFilter(ToEuler(q))); }

float EulerFilter(float value, float prevValue) {
    const float distance = std::abs(value - prevValue);
    if (std::abs(value - 360 - prevValue) < distance) return value - 360;
    return std::abs(value + 360 - prevValue) < distance ? value + 360 : value;
}

Vec3 EulerFilter(const Vec3& v, const Vec3& prevFrame) {
    return {EulerFilter(v.x, prevFrame.x), EulerFilter(v.y, prevFrame.y), EulerFilter(v.z, prevFrame.z)};
}

}  // namespace Kivra::Stage::SDK
