/*
 * Translates a solver keypoint into the humanoid bone that it turns, through a stateless switch
 * that falls back to UnknownBone.
 */
#include "characters/joints/keypoints.h"

namespace Kivra::Stage::SDK::KeypointsHelper {

Engine::HumanBodyBones ToHumanBodyBones(Keypoints keypoint) {
    using enum Engine::HumanBodyBones;
    // The bone names come in unqualified, but the case labels keep their prefix because UpperChest
    // and Spine exist in both enums.
    switch (keypoint) {
        case Keypoints::Neck:
            return Head;
        case Keypoints::RShoulder:
            return RightUpperArm;
        case Keypoints::RElbow:
            return RightLowerArm;
        case Keypoints::RWrist:
            return RightHand;
        case Keypoints::LShoulder:
            return LeftUpperArm;
        case Keypoints::LElbow:
            return LeftLowerArm;
        case Keypoints::LWrist:
            return LeftHand;
        case Keypoints::MidHip:
            return Hips;
        case Keypoints::RHip:
            return RightUpperLeg;
        case Keypoints::RKnee:
            return RightLowerLeg;
        case Keypoints::RAnkle:
            return RightFoot;
        case Keypoints::LHip:
            return LeftUpperLeg;
        case Keypoints::LKnee:
            return LeftLowerLeg;
        case Keypoints::LAnkle:
            return LeftFoot;
        case Keypoints::LBigToe:
            return LeftToes;
        case Keypoints::RBigToe:
            return RightToes;
        case Keypoints::UpperChest:
            return UpperChest;
        case Keypoints::Spine:
            return Spine;
        // Nose, eyes, ears, heels, small toes and Unknown end here, and so does a new keypoint
        // until it gets its own case. The result is then -1, so compare it with UnknownBone before
        // indexing with it.
        default:
            return UnknownBone;
    }
}

}  // namespace Kivra::Stage::SDK::KeypointsHelper
