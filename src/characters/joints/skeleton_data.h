#pragma once

#include <span>

#include "characters/joints/keypoints.h"
#include "engine/math/math.h"

namespace Kivra::Stage::SDK {

/// An orientation measured on a few joints.
///
/// It means something only beside the same frame of a character's bind pose, which is why the builders need not agree
/// on their axes.
struct BodyFrame {
    Engine::Quat Rotation = Engine::kNoRotation;
    /// A unit direction; each builder says which.
    Engine::Vec3 Forward = Engine::kZero;

    /// False when the joints span no frame: they coincide, lie on one line, or are not finite.
    bool IsValid() const { return Forward != Engine::kZero; }
};

/// A view of one frame of joint positions, and the body frames that can be measured on it.
class SkeletonData {
public:
    /// Refers to `positions`, which must outlive it. Throws std::out_of_range when they are not a whole body.
    explicit SkeletonData(std::span<const Engine::Vec3> positions);

    /// For a keypoint that the positions hold, as they do every body joint.
    const Engine::Vec3& operator[](Keypoints index) const { return Positions[static_cast<std::size_t>(index)]; }

    /// From perpendicular unit axes. Forward is the z axis, here and wherever nothing else is said.
    static BodyFrame GetRotation(const Engine::Vec3& right, const Engine::Vec3& up);
    /// x runs exactly from `leftPoint` to `rightPoint`, and y leans to `topPoint`.
    static BodyFrame GetRotation(const Engine::Vec3& rightPoint, const Engine::Vec3& leftPoint,
                                 const Engine::Vec3& topPoint);
    /// The same, with the top point midway between two joints.
    BodyFrame GetRotation(Keypoints rBottom, Keypoints lBottom, Keypoints rTop, Keypoints lTop) const;

    /// x along the hips, y towards the shoulders.
    BodyFrame GetHipRotation() const;
    /// y exactly from the hips to the shoulders. x points to the left hip, so z points backwards.
    BodyFrame GetSpineRotation() const;
    /// x along the shoulders, y away from the hips.
    BodyFrame GetUpperChestRotation() const;
    /// z from between the ears to the nose, y towards the eyes.
    BodyFrame GetHeadRotation() const;

    /// x along the upper segment, z the normal of the plane in which the limb bends. Forward points from the middle
    /// joint into the bend. A straight limb has no such plane, and so no frame.
    BodyFrame GetLimbRotation(Keypoints topLimbKp, Keypoints midLimbKp, Keypoints bottomLimpKp) const;
    BodyFrame GetLShoulderRotation() const;
    BodyFrame GetRShoulderRotation() const;
    BodyFrame GetLHipRotation() const;
    BodyFrame GetRHipRotation() const;

    /// In the world, metres.
    const std::span<const Engine::Vec3> Positions;

private:
    Engine::Vec3 Between(Keypoints a, Keypoints b) const { return ((*this)[a] + (*this)[b]) * 0.5f; }
};

}  // namespace Kivra::Stage::SDK
