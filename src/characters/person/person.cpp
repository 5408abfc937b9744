/*
 * Ties one person's joint frames to a rigged character. Construction looks up the bones while the
 * model stands in its bind pose, measures them and registers the person with the character. From
 * then on Update rebuilds the joints with the measured lengths, and LateUpdate gives the raw
 * joints to the body's solver and the rebuilt hand shapes to the two hands. After scaling, the
 * body is measured again so that the next Update works with the new lengths.
 */
#include "characters/person/person.h"

#include <algorithm>
#include <stdexcept>

#include "characters/hands/hand_ik_solver.h"
#include "characters/rig/auto_scale_override.h"
#include "characters/rig/components/joint_gizmo.h"
#include "characters/rig/components/neck_to_head_rotation_smooth.h"
#include "characters/rig/components/person_id_label_factory.h"
#include "characters/rig/kivra_character.h"
#include "engine/physics/collider.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "host/scene/component_extensions.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

Person::Nodes BonesBelowRoot(const SkinnedMeshRenderer& skin) {
    const NodeWalk bones = skin.RootBone->Subtree();
    return {bones.begin(), bones.end()};
}

// Reads positions through the finished hands, so in Person the hands have to be declared before
// the lengths.
BoneLengths Measure(const CharacterBones& bones, std::span<const PersonHand> hands) {
    BoneLengths lengths;
    lengths.MeasureBody(bones);
    for (const PersonHand& hand : hands) hand.Measure(lengths);
    return lengths;
}

Vec3 JointAt(std::span<const Vec3> joints, int index) {
    if (index < 0 || index >= std::ssize(joints)) throw std::out_of_range("The person has no such joint.");
    return joints[index];
}

}  // namespace

// Members are initialized in the order in which the class declares them, and several read earlier
// ones: the neck comes from the head, the lengths from the hands, and both scales take the
// lengths. Moving a declaration can break construction.
Person::Person(std::string id, Node& model, const Engine::Color& tintColor, std::span<Vec3> positions)
    : _id(std::move(id)),
      _tintColor(tintColor),
      _model(model),
      _character(model.GetComponent<KivraCharacter>()),
      _animator(model.FindComponent<HumanoidBoneMap>()),
      _bones(model.FindComponent<SkinnedMeshRenderer>()->Bones),
      _rootBoneDFS(BonesBelowRoot(*model.FindComponent<SkinnedMeshRenderer>())),
      _headJoint(_animator->Bone(HumanBodyBones::Head)),
      _neckJoint(_headJoint->Parent()),
      _headInitRotation(_headJoint->Rotation()),
      _neckInitLocalRotation(_neckJoint->LocalRotation()),
      _hands{PersonHand(*_animator, HandType::RightHand), PersonHand(*_animator, HandType::LeftHand)},
      _leftWristJointDFS(GetQuestLeftFingerJoints(*_animator)),
      _rightWristJointDFS(GetQuestRightFingerJoints(*_animator)),
      _lengths(Measure(_character->Bones, _hands)),
      _uniformScale(*_rootBoneDFS.front(), _character->Bones, _lengths),
      _nonUniformScale(_character->Bones, _lengths) {
    positions[Joints::MidHip] = (JointAt(positions, Joints::RHip) + JointAt(positions, Joints::LHip)) / 2.0f;
    if (const auto own = model.GetComponent<AutoScaleOverride>()) _autoScaleModeOverride = own->AutoScaleMode;
    Dress();
    // With no frame taken yet there is neither a skeleton nor a hand shape to pose, so this call
    // goes no further than the label's visibility.
    LateUpdate();
    // Last, because no destructor would take it back if something above threw.
    _character->Person = this;
}

Person::~Person() {
    if (_character) _character->Person = nullptr;
}

void Person::Dress() {
    const ConsumerSettings& settings = ConsumerSettings::Current();
    if (settings.ApplyTintColor) {
        for (const auto& renderer : _model->FindComponents<Renderer>()) renderer->OwnMaterial()->SetColor(_tintColor);
    }
    // One gizmo for each bone, in the same order, so an index into one list fits the other.
    for (const Ref<Node>& bone : _rootBoneDFS) _jointGizmos.emplace_back(EnsureComponent<JointGizmo>(*bone));
    SetSkeletonVisible(false);
    EnsureComponent<NeckToHeadRotationSmooth>(*_neckJoint).Ratio = settings.NeckToHeadRotationRatio;
    HandSolver();
    _idLabel = Utilities::PersonIdLabelFactory::CreateLabel(_id, *_model, *_headJoint);
}

const Ref<HandIKSolver>& Person::HandSolver() {
    if (!_handSolver) _handSolver = EnsureComponent<HandIKSolver>(*_model);
    return _handSolver;
}

const std::vector<Ref<Collider>>& Person::Colliders() {
    // The optional tells "not searched yet" from "searched and found none", so a model without
    // colliders is not searched again.
    if (!_colliders) _colliders = _model->FindComponents<Collider>();
    return *_colliders;
}

Vec3 Person::GetPosition(int jointIndex) const { return JointAt(Positions(), jointIndex); }

Vec3 Person::GetRawPosition(int jointIndex) const { return JointAt(RawPositions(), jointIndex); }

Vec3 Person::HeadPosition() const { return (GetPosition(Joints::REye) + GetPosition(Joints::LEye)) / 2.0f; }

void Person::Update(std::span<const Vec3> positions) {
    // This comes first because it throws on a frame that is too short; the silence then keeps
    // counting as if no frame had come.
    _joints.Update(positions, _lengths, ConsumerSettings::Current());
    _silence = 0;
    _hasNewFrame = true;
}

void Person::Age(double deltaSeconds) {
    // The flag is used up here. After an Update, Age(0.02) leaves the silence at 0, and a second
    // Age(0.02) without a new frame raises it to 0.02.
    if (!std::exchange(_hasNewFrame, false)) _silence += deltaSeconds;
}

void Person::LateUpdate() {
    const ConsumerSettings& settings = ConsumerSettings::Current();
    if (_idLabel) _idLabel->SetActive(settings.ShowPersonId);
    if (!settings.UpdateIk) return;

    if (LastSkeleton) {
        _character->SetMoveLimbs(settings.MoveLimbs);
        _character->Solve(RawPositions());
    }
    if (_joints.Hands().empty()) return;

    // The body's solver does not touch the wrists, so these are still the previous frame's.
    const std::array wristRotations{_hands[0].Wrist()->LocalRotation(), _hands[1].Wrist()->LocalRotation()};
    PoseHands(settings);
    if (settings.SendActivePersonHands) {
        // Where headsets track the hands, the wrists are the hand solver's alone.
        for (std::size_t side = 0; side < _hands.size(); ++side) {
            // PoseHands may have turned or clamped the wrist along with the fingers. Putting back
            // the local rotation undoes the wrist's part and leaves the fingers' own local
            // rotations.
            _hands[side].Wrist()->SetLocalRotation(wristRotations[side]);
        }
    }
}

void Person::PoseHands(const ConsumerSettings& settings) const {
    for (std::size_t side = 0; side < _hands.size(); ++side) {
        const PersonHand& hand = _hands[side];
        const HandShape& shape = _joints.Hands()[side];
        // The wrist goes first: the fingers are aimed along directions in the world, and a wrist
        // turned after them would carry them off.
        if (settings.UpdateWristRotations) hand.RotateWrist(shape);
        if (settings.UpdateFingerRotations) {
            hand.RotateFingers(shape);
            if (settings.ApplyRotationLimits) hand.ApplyLimits();
        } else if (!settings.UpdateWristRotations) {
            // Reached when both switches are off. With just the wrist on, a reset would also undo
            // its turn on a rig whose fingers hang straight from the hand bone.
            hand.ResetRotations();
        }
    }
}

void Person::SetHeadRotation(const Quat& rotation) {
    if (!IsFinite(rotation)) return;
    // The neck must be set before the head, since turning a parent afterwards would carry the head
    // away from the world rotation it was given.
    _neckJoint->SetLocalRotation(_neckInitLocalRotation);
    _headJoint->SetRotation(rotation * _headInitRotation);
}

// Undoes the product in SetHeadRotation: (rotation * init) * Inverse(init) gives rotation again.
Quat Person::GetHeadRotation() const { return _headJoint->Rotation() * Inverse(_headInitRotation); }

void Person::SetModelVisiblity(bool visible) {
    _isModelVisible = visible;
    for (const auto& renderer : _model->FindComponents<Renderer>()) renderer->SetEnabled(visible);
}

void Person::SetSkeletonVisible(bool visible) {
    _isSkeletonVisible = visible;
    for (const Ref<JointGizmo>& gizmo : _jointGizmos) {
        if (gizmo) gizmo->SetEnabled(visible);
    }
}

void Person::DestroyModels() {
    if (_model) _model->Destroy();
}

void Person::ApplyAutoScale(AutoScaleMode mode) {
    // A joint at the origin counts as missing. Before the first frame the read throws instead.
    const auto isMissing = [this](int joint) { return NearlyEqual(GetRawPosition(joint), kZero); };
    if (mode == AutoScaleMode::Disabled || std::ranges::any_of(NoneZeroJointsForAutoScale, isMissing)) return;
    // A repeated mode is not reset, so its next pass starts from the scale reached so far.
    if (IsAutoScaled() && mode != _appliedScaleMode) ResetScale();
    _appliedScaleMode = mode;
    if (mode == AutoScaleMode::NonUniform) return ApplyAutoNonUniformScale();
    if (_uniformScale.Apply(RawPositions(), ConsumerSettings::Current())) Remeasure();
}

void Person::ApplyAutoNonUniformScale() {
    if (RawPositions().empty()) return;
    _nonUniformScale.Apply(RawPositions(), ConsumerSettings::Current());
    Remeasure();
}

void Person::ResetScale() {
    _uniformScale.Reset();
    _nonUniformScale.Reset();
    _appliedScaleMode = AutoScaleMode::Disabled;
    Remeasure();
}

// Reads the bones where they stand now, so it has to run after the nodes have been scaled or
// reset.
void Person::Remeasure() { _lengths.MeasureBody(_character->Bones); }

}  // namespace Kivra::Stage::SDK
