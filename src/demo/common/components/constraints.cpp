/*
 * Copies the pose of one node to another in each update, by single axes or by whole parts. The
 * position, rotation and scale constraints choose their axes in VectorConstraint::Mix, while
 * ConstrainTransform tests one flag for each part. ConstrainToWorldAnchor copies nothing itself:
 * it adds a ConstrainTransform to its node and keeps that one's Source up to date. No earlier pose
 * is stored, so a node that loses its source is not moved back.
 */
#include "demo/common/components/constraints.h"

#include "demo/common/core/component_logging.h"
#include "demo/common/core/locate_field_objects.h"
#include "engine/reflection/members.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Constraints {
namespace {

using namespace Engine;

/// "Everything", or "Position, Rotation".
std::string TextOf(TransformConstraints flags) {
    using enum TransformConstraints;
    // None and Everything have names of their own; 1 to 6 are put together from the flags. For 5,
    // Position is added, Rotation is skipped and Scale follows after a comma.
    if (flags <= None || flags >= Everything) return EnumName(flags);
    std::string text;
    for (const TransformConstraints flag : {Position, Rotation, Scale}) {
        if (Contains(flags, flag)) text += (text.empty() ? "" : ", ") + EnumName(flag);
    }
    return text;
}

}  // namespace

void VectorConstraint::Describe(Members& members) {
    members.Field("Source", &VectorConstraint::Source);
    members.Field("Target", &VectorConstraint::Target);
}

Vec3 VectorConstraint::Mix(const Vec3& own, const Vec3& source) const {
    using enum VectorConstraints;
    // With Target at X | Z, own (1, 2, 3) and source (7, 8, 9) give (7, 2, 9). None gives back
    // own.
    return {(Contains(Target, X) ? source : own).x, (Contains(Target, Y) ? source : own).y,
            (Contains(Target, Z) ? source : own).z};
}

void ConstrainPosition::Update() {
    if (Source) GetNode().SetPosition(Mix(GetNode().Position(), Source->Position()));
}

void ConstrainRotation::Update() {
    // Axes can be chosen among Euler angles, so both rotations are converted, mixed and converted
    // back. One rotation has several sets of such angles, so the result for a single axis depends
    // on the set that ToEuler picks.
    if (Source) GetNode().SetRotation(FromEuler(Mix(ToEuler(GetNode().Rotation()), ToEuler(Source->Rotation()))));
}

void ConstrainScale::Update() {
    // The scales of the parents are not counted, so two nodes with equal local scales can still
    // differ in size.
    if (Source) GetNode().SetLocalScale(Mix(GetNode().LocalScale(), Source->LocalScale()));
}

void ConstrainTransform::Describe(Members& members) {
    members.Field("Source", &ConstrainTransform::Source);
    members.Field("Target", &ConstrainTransform::Target);
}

ConstrainTransform& ConstrainTransform::SetType(TransformConstraints value) {
    Target = value;
    // LogMessage hands the component back, which lets the setters be chained.
    return Common::LogMessage(*this, "Setting: Type={0}", TextOf(value));
}

ConstrainTransform& ConstrainTransform::SetTarget(Node& target) {
    // The node to follow belongs in Source; the field named Target holds the flags.
    Source = target;
    return Common::LogMessage(*this, "Setting: Source={0}", target.Name());
}

void ConstrainTransform::Update() {
    if (!Source) return;
    Node& node = GetNode();
    if (Contains(Target, TransformConstraints::Position)) node.SetPosition(Source->Position());
    if (Contains(Target, TransformConstraints::Rotation)) node.SetRotation(Source->Rotation());
    if (Contains(Target, TransformConstraints::Scale)) node.SetLocalScale(Source->LocalScale());
}

void ConstrainToWorldAnchor::Awake() {
    Common::LocateFieldObjects::LocateFields(*this);
    _constraint = GetNode().AddComponent<ConstrainTransform>();
    // Scale is left out, so the node keeps its own size.
    _constraint->SetType(TransformConstraints::Position | TransformConstraints::Rotation);
}

void ConstrainToWorldAnchor::Update() {
    const auto anchors = Stage::SDK::AnchorService::Instance();
    // Asked anew in every update, because the service and its first anchor can come and go. A null
    // Source makes _constraint skip its copying.
    _constraint->Source = anchors ? anchors->FirstAnchor() : nullptr;
}

void LookAtTarget::Describe(Members& members) { members.Field("Target", &LookAtTarget::Target); }

void LookAtTarget::Update() {
    if (Target) GetNode().LookAt(Target->Position());
}

}  // namespace Kivra::Constraints
