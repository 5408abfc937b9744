#pragma once

#include "engine/animation/humanoid_bone_map.h"

namespace Kivra::Engine {
class RefMap;
}

namespace Kivra::Stage::SDK {

/// A character's main bones, each named after the joint at which it starts: LeftShoulder is the left upper arm.
struct CharacterBones {
    static CharacterBones From(const Engine::HumanoidBoneMap& map);
    void Remap(const Engine::RefMap& map);

    Engine::Ref<Engine::Node> root;
    Engine::Ref<Engine::Node> Hips;
    Engine::Ref<Engine::Node> LeftHip;
    Engine::Ref<Engine::Node> LeftKnee;
    Engine::Ref<Engine::Node> leftFoot;
    Engine::Ref<Engine::Node> RightHip;
    Engine::Ref<Engine::Node> RightKnee;
    Engine::Ref<Engine::Node> rightFoot;
    Engine::Ref<Engine::Node> LeftShoulder;
    Engine::Ref<Engine::Node> LeftElbow;
    Engine::Ref<Engine::Node> LeftWrist;
    Engine::Ref<Engine::Node> RightShoulder;
    Engine::Ref<Engine::Node> RightElbow;
    Engine::Ref<Engine::Node> RightWrist;
    Engine::Ref<Engine::Node> head;
    Engine::Ref<Engine::Node> LeftToe;
    Engine::Ref<Engine::Node> RightToe;
};

}  // namespace Kivra::Stage::SDK
