#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "characters/rig/character_bones.h"
#include "engine/animation/humanoid_bone_map.h"
#include "protocol/velmo.h"

namespace Kivra::Stage::SDK {

class Person;
class SkeletonInfo;

/// Makes a skinned humanoid model a character that tracked joints can pose. It sits on the model's top node, beside
/// the HumanoidBoneMap.
///
/// The pose in which the model wakes is its bind pose for good. A model that the solver cannot drive says so once,
/// and stays as it is.
class KivraCharacter : public Engine::Component {
public:
    using ButtonState = std::pair<GRPC::Velmo::ControllerButton, GRPC::Velmo::ControllerButtonStatus>;

    static void Describe(Engine::Members& members);
    KivraCharacter();
    ~KivraCharacter() override;

    /// For building a blueprint, once its bones are mapped: stores the map and fills Bones.
    void Reset();

    /// Whether every required bone is mapped; if not, two error lines say why. False, silently, for a blueprint.
    bool ValidateCharacter() const;

    /// Poses the model from at least 25 joint positions in the world. A frame that comes before the component has
    /// woken is solved when it does.
    void Solve(std::span<const Engine::Vec3> positions);

    /// See SkeletonInfo::MoveLimbs. False, and not settable, while there is no solver.
    bool MoveLimbs() const;
    void SetMoveLimbs(bool move);

    /// Empty when the role is not mapped.
    Engine::Ref<Engine::Node> GetBone(Engine::HumanBodyBones role) const;
    /// The active nodes from the topmost root bone of the model's skins down, parents first. Throws
    /// NullReferenceError for a model without a bone map or a skin.
    std::vector<Engine::Ref<Engine::Node>> GetBones();

    /// Up for a button that the last controller information does not list.
    GRPC::Velmo::ControllerButtonStatus GetButtonStatus(GRPC::Velmo::ControllerButton button, bool isLeft) const;
    std::vector<ButtonState> GetAllButtonStatus(bool isLeft) const;

    /// Follow the person's controllers, when they are set.
    Engine::Ref<Engine::Node> LeftDeviceController;
    Engine::Ref<Engine::Node> RightDeviceController;
    /// The last that the person's frames carried.
    std::shared_ptr<const GRPC::Velmo::MultiControllerInfoRequest> MultiControllerInfo;
    CharacterBones Bones;
    /// A reference node for the blueprint's own use.
    Engine::Ref<Engine::Node> World;
    /// The person that owns this copy, which sets it and clears it.
    SDK::Person* Person = nullptr;

private:
    void Awake() override;
    std::unique_ptr<SkeletonInfo> BuildSolver();

    /// The last frame that came while there was no solver.
    std::vector<Engine::Vec3> _prevSkeletonData;
    Engine::Ref<Engine::HumanoidBoneMap> _animator;
    std::unique_ptr<SkeletonInfo> _skeletonInfo;
};

}  // namespace Kivra::Stage::SDK
