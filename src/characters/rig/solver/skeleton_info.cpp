#include "characters/rig/solver/skeleton_info.h"

#include "characters/joints/utils.h"
#include "characters/rig/solver/aim.h"
#include "characters/settings/consumer_settings.h"
#include "engine/scene/scene.h"

namespace Kivra::Stage::SDK {

using namespace Engine;
using enum Keypoints;

namespace {

/// The cosine of 2 degrees. In a limb bent less than that, noise decides the plane of the bend, and would spin it.
constexpr float kStraightLimb = 0.9994f;
/// A leg counts as straight much sooner: the cosine between hip-to-ankle and knee-to-ankle.
constexpr float kStraightLeg = 0.975f;
// Cosines between the hips' forward and the inside of a bend, which lies before an elbow and behind a knee.
constexpr float kElbowBentBackwards = -0.5f;
constexpr float kKneeBentForwards = -0.41f;

bool IsStraight(const SkeletonData& skeleton, Keypoints top, Keypoints middle, Keypoints bottom) {
    const Vec3 upper = Normalize(skeleton[middle] - skeleton[top]);
    return std::abs(glm::dot(upper, Normalize(skeleton[bottom] - skeleton[middle]))) > kStraightLimb;
}

/// A limb that was modelled straight is given the frame it would have if it were bent a little `inwards`.
Quat BindLimbFrame(const SkeletonData& bind, Keypoints top, Keypoints middle, Keypoints bottom, const Vec3& inwards) {
    if (!IsStraight(bind, top, middle, bottom)) return bind.GetLimbRotation(top, middle, bottom).Rotation;
    return SkeletonData::GetRotation(bind[middle], bind[top], bind[top] + inwards).Rotation;
}

void Follow(const JointInfo& joint, const BodyFrame& frame) {
    if (frame.IsValid()) joint.transform->SetRotation(frame.Rotation * joint.BindPoseInverseRotation);
}

void MoveTo(const JointInfo& joint, const Vec3& position) {
    if (IsFinite(position)) joint.transform->SetPosition(position);
}

/// Turns `parent` until, seen from `parentPosition`, `child` lies towards `childPosition`. With `resetRotation` the
/// turn starts from the bind pose; without, the bone keeps the twist it has.
void LookAt(const JointInfo& parent, const JointInfo& child, const Vec3& parentPosition, const Vec3& childPosition,
            bool resetRotation) {
    const Vec3 wanted = Normalize(childPosition - parentPosition);
    if (wanted == kZero) return;
    Node& bone = *parent.transform;
    if (resetRotation) bone.SetLocalRotation(parent.LocalRotation);
    TurnBone(bone, child.transform->Position() - parentPosition, wanted);
}

void LookAt(const JointInfo& parent, const JointInfo& child, const Vec3& childPosition, bool resetRotation) {
    LookAt(parent, child, parent.transform->Position(), childPosition, resetRotation);
}

}  // namespace

SkeletonInfo::SkeletonInfo(std::span<const Ref<Node>> ts, std::span<const Mat4> bindPose,
                           std::span<const int> hierarchy, std::span<const int> keypoints) {
    for (std::size_t i = 0; i < ts.size(); ++i) {
        TransformInfo& info = TransformInfos.emplace_back(bindPose[i]);
        if (hierarchy[i] >= 0) info.SetParent(&TransformInfos.at(hierarchy[i]));
    }
    for (const Keypoints key : KeypointsHelper::AllKeypoints) {
        const auto slot = static_cast<std::size_t>(key);
        if (slot < keypoints.size() && keypoints[slot] >= 0) JointInfos[slot].emplace(*ts[keypoints[slot]], key);
    }
}

void SkeletonInfo::Initialize(const SkeletonData& skeleton) {
    const BodyFrame hips = skeleton.GetHipRotation();
    Calibrate(MidHip, hips.Rotation);
    Calibrate(Spine, skeleton.GetSpineRotation().Rotation);
    Calibrate(UpperChest, skeleton.GetUpperChestRotation().Rotation);

    // A model has no bones for nose, eyes and ears, so its head is taken to look where its body does.
    const Vec3 hipsToHead = (*this)[Neck].Position - (skeleton[RHip] + skeleton[LHip]) * 0.5f;
    Calibrate(Neck, Utils::CreateRotation(Normalize(skeleton[RHip] - skeleton[LHip]), Normalize(hipsToHead)));

    Calibrate(LShoulder, BindLimbFrame(skeleton, LShoulder, LElbow, LWrist, hips.Forward));
    Calibrate(RShoulder, BindLimbFrame(skeleton, RShoulder, RElbow, RWrist, hips.Forward));
    Calibrate(LHip, BindLimbFrame(skeleton, LHip, LKnee, LAnkle, -hips.Forward));
    Calibrate(RHip, BindLimbFrame(skeleton, RHip, RKnee, RAnkle, -hips.Forward));
    AddHipsPivot(skeleton);
}

void SkeletonInfo::Calibrate(Keypoints key, const Quat& bindFrame) {
    JointInfo& joint = JointInfos[static_cast<std::size_t>(key)].value();
    joint.BindPoseInverseRotation = Inverse(bindFrame) * joint.Rotation;
}

void SkeletonInfo::AddHipsPivot(const SkeletonData& skeleton) {
    const Node& hips = *(*this)[MidHip].transform;
    Node& pivot = hips.GetScene().CreateNode("HipsRoot", (skeleton[RHip] + skeleton[LHip]) * 0.5f);
    pivot.SetParent(hips.Parent());
    pivot.SetLocalScale(hips.LocalScale());
    pivot.CreateChild("Hips").SetPose(hips.GetPose());

    _tmpHipsRoot.emplace(pivot, Unknown);
    _tmpHipsRoot->BindPoseInverseRotation = Inverse(skeleton.GetHipRotation().Rotation) * _tmpHipsRoot->Rotation;
}

void SkeletonInfo::Solve(const SkeletonData& skeleton) {
    const BodyFrame hips = skeleton.GetHipRotation();
    SolveHips(hips, skeleton[MidHip]);
    Follow((*this)[Spine], skeleton.GetSpineRotation());
    Follow((*this)[UpperChest], skeleton.GetUpperChestRotation());
    Follow((*this)[Neck], skeleton.GetHeadRotation());
    SolveArm(skeleton, hips.Forward, LShoulder, LElbow, LWrist);
    SolveArm(skeleton, hips.Forward, RShoulder, RElbow, RWrist);
    SolveLeg(skeleton, hips.Forward, LHip, LKnee, LAnkle, LBigToe);
    SolveLeg(skeleton, hips.Forward, RHip, RKnee, RAnkle, RBigToe);
}

void SkeletonInfo::SolveHips(const BodyFrame& frame, const Vec3& midHip) {
    const JointInfo& pivot = _tmpHipsRoot.value();
    Node& hips = *(*this)[MidHip].transform;
    Follow(pivot, frame);
    MoveTo(pivot, midHip);
    pivot.transform->SetLocalScale(hips.LocalScale());
    hips.SetPose(pivot.transform->Child(0).GetPose());
}

void SkeletonInfo::SolveArm(const SkeletonData& skeleton, const Vec3& hipsForward, Keypoints shoulder, Keypoints elbow,
                            Keypoints wrist) {
    const BodyFrame frame = skeleton.GetLimbRotation(shoulder, elbow, wrist);
    // Without the hips nothing tells which way the elbow is bent, and a wrong twist would outlast the frame.
    const bool aimOnly = hipsForward == kZero || glm::dot(hipsForward, frame.Forward) < kElbowBentBackwards ||
                         IsStraight(skeleton, shoulder, elbow, wrist);
    SolveLimb(skeleton, aimOnly ? BodyFrame{} : frame, shoulder, elbow, wrist);
    ReattachLimb(shoulder);
}

void SkeletonInfo::SolveLeg(const SkeletonData& skeleton, const Vec3& hipsForward, Keypoints hip, Keypoints knee,
                            Keypoints ankle, Keypoints toe) {
    const BodyFrame frame = skeleton.GetLimbRotation(hip, knee, ankle);
    const Vec3 shin = Normalize(skeleton[ankle] - skeleton[knee]);
    const bool aimOnly = glm::dot(hipsForward, frame.Forward) > kKneeBentForwards ||
                         glm::dot(Normalize(skeleton[ankle] - skeleton[hip]), shin) > kStraightLeg;
    SolveLimb(skeleton, aimOnly ? BodyFrame{} : frame, hip, knee, ankle);

    const Vec3 heel = skeleton[ankle] + shin * GetFeetOffset(knee, ankle, toe);
    LookAt((*this)[ankle], (*this)[toe], heel, skeleton[toe], true);
    ReattachLimb(hip);
}

void SkeletonInfo::SolveLimb(const SkeletonData& skeleton, const BodyFrame& frame, Keypoints top, Keypoints middle,
                             Keypoints bottom) {
    MoveTo((*this)[top], skeleton[top]);
    Follow((*this)[top], frame);
    // After a frame this turns nothing, unless the model is stretched and so bends directions.
    LookAt((*this)[top], (*this)[middle], skeleton[middle], false);
    LookAt((*this)[middle], (*this)[bottom], skeleton[bottom], true);
}

void SkeletonInfo::ReattachLimb(Keypoints top) {
    const JointInfo& joint = (*this)[top];
    if (!MoveLimbs) joint.transform->SetLocalPosition(joint.LocalPosition);
}

float SkeletonInfo::GetFeetOffset(Keypoints kneeKp, Keypoints ankleKp, Keypoints toeKp) const {
    const Vec3& ankle = (*this)[ankleKp].Position;
    const Vec3 sole = Utils::ProjectOnVector((*this)[kneeKp].Position, ankle, (*this)[toeKp].Position);
    return glm::distance(sole, ankle) - ConsumerSettings::Current().FeetOffsetScale;
}

}  // namespace Kivra::Stage::SDK
