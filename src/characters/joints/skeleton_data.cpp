/*
 * Measures orientations of the torso, head and limbs on one frame of joint positions. Each builder
 * picks its joints, derives a right and an up axis, and ends in the overload that takes two axes,
 * which computes forward and rejects degenerate input. Nothing is cached: each call reads the
 * caller's positions again.
 */
#include "characters/joints/skeleton_data.h"

#include <stdexcept>

#include "characters/joints/joints.h"
#include "characters/joints/utils.h"

namespace Kivra::Stage::SDK {

using namespace Engine;
using enum Keypoints;

SkeletonData::SkeletonData(std::span<const Vec3> positions) : Positions(positions) {
    // This check is what lets the body joints, 0 to 24, be indexed without a test later.
    // UpperChest and Spine, 25 and 26, have no position of their own.
    if (positions.size() < Joints::CountWithoutHands) throw std::out_of_range("A skeleton needs 25 body joints.");
}

BodyFrame SkeletonData::GetRotation(const Vec3& right, const Vec3& up) {
    const Vec3 forward = Normalize(glm::cross(right, up));
    // A lost axis arrives here as a zero vector and makes the cross product zero. The default
    // frame keeps Forward at zero, which IsValid reports as false.
    if (forward == kZero) return {};
    return {glm::quat_cast(glm::mat3(right, up, forward)), forward};
}

BodyFrame SkeletonData::GetRotation(const Vec3& rightPoint, const Vec3& leftPoint, const Vec3& topPoint) {
    const Vec3 right = Normalize(rightPoint - leftPoint);
    const Vec3 towardsTop = Normalize(topPoint - (rightPoint + leftPoint) * 0.5f);
    // The double cross product strips from towardsTop its part along right. With right (1, 0, 0)
    // and towardsTop (0.6, 0.8, 0) it gives (0, 0.8, 0), normalised to (0, 1, 0).
    return GetRotation(right, Normalize(glm::cross(glm::cross(right, towardsTop), right)));
}

BodyFrame SkeletonData::GetRotation(Keypoints rBottom, Keypoints lBottom, Keypoints rTop, Keypoints lTop) const {
    return GetRotation((*this)[rBottom], (*this)[lBottom], Between(rTop, lTop));
}

BodyFrame SkeletonData::GetHipRotation() const { return GetRotation(RHip, LHip, RShoulder, LShoulder); }

BodyFrame SkeletonData::GetSpineRotation() const {
    const Vec3 up = Normalize(Between(RShoulder, LShoulder) - Between(RHip, LHip));
    const Vec3 hipRight = Normalize((*this)[RHip] - (*this)[LHip]);
    // Crossing with up twice makes the hip axis perpendicular to up but also reverses it: (1, 0,
    // 0) with up (0, 1, 0) becomes (-1, 0, 0).
    return GetRotation(Normalize(glm::cross(glm::cross(hipRight, up), up)), up);
}

BodyFrame SkeletonData::GetUpperChestRotation() const {
    const Vec3 shoulders = Between(RShoulder, LShoulder);
    // The top point lies one unit beyond the shoulders, away from the hips, so only the direction
    // of the torso counts and not its length.
    return GetRotation((*this)[RShoulder], (*this)[LShoulder], shoulders + Normalize(shoulders - Between(RHip, LHip)));
}

BodyFrame SkeletonData::GetHeadRotation() const {
    const Vec3 ears = Between(LEar, REar);
    const Vec3 eyes = Between(LEye, REye);
    // Up is the offset of the eyes from the line between ears and nose, hence already
    // perpendicular to the forward direction used below.
    const Vec3 up = Normalize(eyes - Utils::ProjectOnVector(ears, (*this)[Nose], eyes));
    return GetRotation(glm::cross(up, Normalize((*this)[Nose] - ears)), up);
}

BodyFrame SkeletonData::GetLimbRotation(Keypoints topLimbKp, Keypoints midLimbKp, Keypoints bottomLimpKp) const {
    const Vec3& top = (*this)[topLimbKp];
    const Vec3& middle = (*this)[midLimbKp];
    const Vec3& bottom = (*this)[bottomLimpKp];
    const Vec3 upper = Normalize(middle - top);
    const Vec3 normal = glm::cross(upper, Normalize(bottom - middle));
    const BodyFrame frame = GetRotation(upper, Normalize(glm::cross(normal, upper)));
    if (!frame.IsValid()) return {};
    // Forward is replaced by the direction from the middle joint to its nearest point on the line
    // from top to bottom. For (0, 0, 0), (1, 0, 0), (1, 1, 0) that point is (0.5, 0.5, 0), so
    // Forward is about (-0.71, 0.71, 0).
    return {frame.Rotation, Normalize(Utils::ProjectOnVector(top, bottom, middle) - middle)};
}

BodyFrame SkeletonData::GetLShoulderRotation() const { return GetLimbRotation(LShoulder, LElbow, LWrist); }
BodyFrame SkeletonData::GetRShoulderRotation() const { return GetLimbRotation(RShoulder, RElbow, RWrist); }
BodyFrame SkeletonData::GetLHipRotation() const { return GetLimbRotation(LHip, LKnee, LAnkle); }
BodyFrame SkeletonData::GetRHipRotation() const { return GetLimbRotation(RHip, RKnee, RAnkle); }

}  // namespace Kivra::Stage::SDK
