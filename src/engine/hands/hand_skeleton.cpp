#include "engine/hands/hand_skeleton.h"

#include "engine/core/enum_info.h"

namespace Kivra::Engine {

SkeletonType HandSkeleton::Type() const {
    return _hand->Side == HandSide::Left ? SkeletonType::HandLeft : SkeletonType::HandRight;
}

void HandSkeleton::Update() {
    const bool isSeen = _hand && _hand->IsDataValid();
    if (_root) _root->SetActive(isSeen);
    if (!isSeen) return;

    const bool isFirstSight = _bones.empty();
    if (isFirstSight) CreateBones();
    for (const HandBone& bone : _bones) {
        if (bone.Transform) bone.Transform->SetPose(_hand->State()[bone.Id]);
    }
    if (isFirstSight) BonesCreated.Raise();
}

void HandSkeleton::CreateBones() {
    // Side by side, because the tracking gives every joint in the world.
    _root = GetNode().CreateChild("Bones");
    for (std::size_t i = 0; i < HandState::kJointCount; ++i) {
        const auto joint = static_cast<HandJoint>(i);
        _bones.push_back({joint, _root->CreateChild(EnumName(joint))});
    }
}

}  // namespace Kivra::Engine
