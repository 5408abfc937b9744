#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "characters/person/body_scale.h"
#include "characters/person/person_hand.h"
#include "characters/person/tracked_joints.h"
#include "characters/settings/consumer_settings.h"
#include "engine/math/color.h"
#include "engine/scene/node.h"
#include "host/hands/hand_bones.h"
#include "host/vision/skeleton.h"

namespace Kivra::Engine {
class Collider;
}

namespace Kivra::Stage::SDK {

class HandIKSolver;
class JointGizmo;
class KivraCharacter;

/// One tracked human and the character that shows them. SkeletonConsumer makes it, feeds it the frames of its id and
/// has it pose the character once per late update. Everything is in the world, and on the main thread.
///
/// A remote caller may destroy the model, or any node of it, at any time; what needs that node then throws
/// NullReferenceError. Taking a frame and posing allocate nothing.
class Person {
public:
    using Nodes = std::vector<Engine::Ref<Engine::Node>>;

    /// `model` is a validated character in its bind pose. The mid-hip of `positions`, the first frame, is moved to
    /// between its hips; the frame is not applied. Throws when the model lacks something that posing needs.
    Person(std::string id, Engine::Node& model, const Engine::Color& tintColor, std::span<Engine::Vec3> positions);
    Person(const Person&) = delete;
    Person& operator=(const Person&) = delete;
    ~Person();

    const std::string& Id() const { return _id; }
    const Engine::Color& TintColor() const { return _tintColor; }
    bool IsActivePerson() const { return _isActivePerson; }

    // The character

    const Engine::Ref<Engine::Node>& Model() const { return _model; }
    const Engine::Ref<KivraCharacter>& Character() const { return _character; }
    const Engine::Ref<HandIKSolver>& HandSolver();
    /// Of the model's first skin.
    const Nodes& Bones() const { return _bones; }
    /// That skin's root bone and everything below it, parents first; and the gizmo of each.
    const Nodes& RootBoneDFS() const { return _rootBoneDFS; }
    const std::vector<Engine::Ref<JointGizmo>>& JointGizmos() const { return _jointGizmos; }
    /// Those that the model had at the first call.
    const std::vector<Engine::Ref<Engine::Collider>>& Colliders();

    const Engine::Ref<Engine::Node>& HeadJoint() const { return _headJoint; }
    const Engine::Ref<Engine::Node>& NeckJoint() const { return _neckJoint; }
    const Engine::Quat& HeadInitRotation() const { return _headInitRotation; }
    const Engine::Quat& NeckInitLocalRotation() const { return _neckInitLocalRotation; }

    const Engine::Ref<Engine::Node>& LeftWristJoint() const { return _hands[1].Wrist(); }
    const Engine::Ref<Engine::Node>& RightWristJoint() const { return _hands[0].Wrist(); }
    /// The 23 nodes of a hand, by HandJointType.
    const FingerJoints& LeftWristJointDFS() const { return _leftWristJointDFS; }
    const FingerJoints& RightWristJointDFS() const { return _rightWristJointDFS; }

    // The joints; see TrackedJoints. Empty before the first frame, and rewritten by the next.

    std::span<const Engine::Vec3> Positions() const { return _joints.Rebuilt(); }
    std::span<const Engine::Vec3> RawPositions() const { return _joints.Raw(); }
    /// These three throw std::out_of_range for a joint that the last frame did not have.
    Engine::Vec3 GetPosition(int jointIndex) const;
    Engine::Vec3 GetRawPosition(int jointIndex) const;
    /// Between the rebuilt eyes.
    Engine::Vec3 HeadPosition() const;

    // Frames

    /// Takes the joints of a frame, 25 or 67.
    void Update(std::span<const Engine::Vec3> positions);
    /// Poses body and hands from the last frame.
    void LateUpdate();

    /// Seconds without a frame. Zero throughout the engine frame that takes one, however long it has been in coming.
    double TimeFromLastUpdate() const { return _silence; }
    /// Once per engine frame.
    void Age(double deltaSeconds);

    /// The head's turn away from its bind pose. Setting it straightens the neck; a value that is not finite is ignored.
    void SetHeadRotation(const Engine::Quat& rotation);
    Engine::Quat GetHeadRotation() const;

    // Visibility

    bool IsModelVisible() const { return _isModelVisible; }
    /// Switches the renderers on the model's active nodes.
    void SetModelVisiblity(bool visible);
    bool IsSkeletonVisible() const { return _isSkeletonVisible; }
    void SetSkeletonVisible(bool visible);
    void SetActive(bool active) { _model->SetActive(active); }
    /// At the end of the frame.
    void DestroyModels();

    // Size

    /// The blueprint's own mode; Disabled leaves the choice to the consumer.
    AutoScaleMode AutoScaleModeOverride() const { return _autoScaleModeOverride; }
    bool IsAutoScaled() const { return _appliedScaleMode != AutoScaleMode::Disabled; }
    /// One pass over the last frame, unless a limb joint of it is missing. What another mode did is undone first.
    void ApplyAutoScale(AutoScaleMode mode);
    void ApplyAutoNonUniformScale();
    void ResetScale();

    /// The last frame of this id. The consumer stores it after each Update.
    std::optional<Skeleton> LastSkeleton;

private:
    friend class SkeletonConsumer;

    void Dress();
    void PoseHands(const ConsumerSettings& settings) const;
    void Remeasure();

    std::string _id;
    Engine::Color _tintColor;
    Engine::Ref<Engine::Node> _model;
    Engine::Ref<KivraCharacter> _character;
    Engine::Ref<Engine::HumanoidBoneMap> _animator;
    Engine::Ref<HandIKSolver> _handSolver;
    Engine::Ref<Engine::Node> _idLabel;
    Nodes _bones;
    Nodes _rootBoneDFS;
    std::vector<Engine::Ref<JointGizmo>> _jointGizmos;
    std::optional<std::vector<Engine::Ref<Engine::Collider>>> _colliders;

    Engine::Ref<Engine::Node> _headJoint;
    Engine::Ref<Engine::Node> _neckJoint;
    Engine::Quat _headInitRotation;
    Engine::Quat _neckInitLocalRotation;

    /// Right, then left, as in the skeleton.
    std::array<PersonHand, 2> _hands;
    FingerJoints _leftWristJointDFS;
    FingerJoints _rightWristJointDFS;

    /// The body's entries follow the scale; the hands' stay as they were at birth.
    BoneLengths _lengths;
    UniformScale _uniformScale;
    NonUniformScale _nonUniformScale;
    AutoScaleMode _autoScaleModeOverride = AutoScaleMode::Disabled;
    AutoScaleMode _appliedScaleMode = AutoScaleMode::Disabled;
    TrackedJoints _joints;

    double _silence = 0;
    bool _hasNewFrame = false;
    bool _isActivePerson = false;
    bool _isModelVisible = true;
    bool _isSkeletonVisible = false;
};

}  // namespace Kivra::Stage::SDK
