#include "engine/animation/humanoid_bone_map.h"

#include "engine/reflection/members.h"

namespace Kivra::Engine {

void HumanoidBoneMap::Describe(Members& members) { members.Stored(&HumanoidBoneMap::_bones); }

const Ref<Node>& HumanoidBoneMap::Bone(HumanBodyBones role) const {
    static const Ref<Node> kNone;
    const auto index = static_cast<std::size_t>(role);
    return index < _bones.size() ? _bones[index] : kNone;
}

void HumanoidBoneMap::SetBone(HumanBodyBones role, Ref<Node> bone) {
    _bones.at(static_cast<std::size_t>(role)) = std::move(bone);
}

void HumanoidBoneMap::MapByName() {
    _bones = {};
    for (Node& node : GetNode().Subtree()) {
        const auto number = EnumInfoOf<HumanBodyBones>().ValueOf(node.Name());
        const auto role = number ? static_cast<HumanBodyBones>(*number) : HumanBodyBones::Count;
        if (role != HumanBodyBones::Count && !Bone(role)) SetBone(role, node);
    }
}

}  // namespace Kivra::Engine
