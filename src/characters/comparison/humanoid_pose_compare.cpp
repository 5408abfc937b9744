#include "characters/comparison/humanoid_pose_compare.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "characters/consumer/skeleton_consumer.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/reflection/members.h"

using namespace Kivra::Engine;
using Kivra::Stage::SDK::Person;
using Kivra::Stage::SDK::SkeletonConsumer;

namespace {

constexpr float kGizmoRadius = 0.1f;

std::span<const std::shared_ptr<Person>> Persons() {
    const Ref<SkeletonConsumer> consumer = SkeletonConsumer::Instance();
    if (!consumer) return {};
    return consumer->Persons();
}

/// None once the person's model has been destroyed.
Ref<HumanoidBoneMap> BoneMapOf(const Person& person) {
    return person.Model() ? person.Model()->GetComponent<HumanoidBoneMap>() : nullptr;
}

template <class Difference>
HumanoidPoseCompare::Score ScoreBones(std::span<const HumanBodyBones> bones, Difference differenceOf) {
    if (bones.empty()) throw std::invalid_argument("There are no bones to compare.");
    HumanoidPoseCompare::Score score;
    float sum = 0;
    for (const HumanBodyBones bone : bones) {
        const float difference = differenceOf(bone);
        score.PerBone.push_back(std::exp(-difference));
        sum += difference;
    }
    score.Total = std::exp(-sum / static_cast<float>(bones.size()));
    return score;
}

Vec3 DirectionOf(const Node& bone) { return Normalize(bone.Position() - bone.Parent()->Position()); }

}  // namespace

Kivra::Engine::Color HumanoidPoseCompare::Gradient::Evaluate(float score) const {
    const float t = Clamp01(score);
    return {std::lerp(Worst.r, Best.r, t), std::lerp(Worst.g, Best.g, t), std::lerp(Worst.b, Best.b, t),
            std::lerp(Worst.a, Best.a, t)};
}

void HumanoidPoseCompare::Describe(Members& members) {
    members.Field("Source", &HumanoidPoseCompare::Source);
    members.Field("Target", &HumanoidPoseCompare::Target);
    members.Field("IsUseSkeletonConsumerModel", &HumanoidPoseCompare::IsUseSkeletonConsumerModel);
    members.Field("BonesToCompare", &HumanoidPoseCompare::BonesToCompare);
    members.Field("GizmoGradient", &HumanoidPoseCompare::GizmoGradient);
}

Mat4 HumanoidPoseCompare::GetNormalizeTransform(const BoneMap& character) {
    const Vec3 left = character.Bone(Bone::LeftUpperLeg)->Position();
    const Vec3 right = character.Bone(Bone::RightUpperLeg)->Position();
    const Vec3 hips = (left + right) / 2.0f;
    const Vec3 torso = character.Bone(Bone::Neck)->Position() - hips;

    const Vec3 across = Normalize(right - left);
    const Vec3 forward = Normalize(glm::cross(across, Normalize(torso)));
    const Quat rotation = LookRotation(forward, glm::cross(forward, across));
    return Inverse(Trs(hips, rotation, Vec3(glm::length(torso))));
}

HumanoidPoseCompare::Score HumanoidPoseCompare::Compare(const BoneMap& a, const BoneMap& b,
                                                        std::span<const Bone> bonesToCompare) {
    const Mat4 intoA = GetNormalizeTransform(a);
    const Mat4 intoB = GetNormalizeTransform(b);
    return ScoreBones(bonesToCompare, [&](Bone bone) {
        return glm::distance(TransformPoint(intoA, a.Bone(bone)->Position()),
                             TransformPoint(intoB, b.Bone(bone)->Position()));
    });
}

HumanoidPoseCompare::Score HumanoidPoseCompare::AngleCompare(const BoneMap& a, const BoneMap& b,
                                                             std::span<const Bone> bonesToCompare) {
    const Mat4 intoA = GetNormalizeTransform(a);
    const Mat4 intoB = GetNormalizeTransform(b);
    return ScoreBones(bonesToCompare, [&](Bone bone) {
        return Angle(TransformVector(intoA, DirectionOf(*a.Bone(bone))),
                     TransformVector(intoB, DirectionOf(*b.Bone(bone))));
    });
}

void HumanoidPoseCompare::Update() {
    if (IsUseSkeletonConsumerModel) Target = Persons().empty() ? nullptr : BoneMapOf(*Persons().front());
    if (!HasHumanoids()) {
        Log::Warning("Cannot calculate distance, please set the fields Source and/or Target to humanoid animators");
        return;
    }

    const double score = Compare(*Source, *Target, BonesToCompare).Total;
    Log::Info("Score: " + ToText(std::nearbyint(score * 100) / 100));
    for (const auto& person : Persons()) {
        const Ref<BoneMap> character = BoneMapOf(*person);
        if (!character) continue;
        Log::Info(fmt::format("Distatnce from target to person: {} is: {} angular: {}", person->Id(),
                              ToText(Compare(*Source, *character, BonesToCompare).Total),
                              ToText(AngleCompare(*Source, *character, BonesToCompare).Total)));
    }
}

void HumanoidPoseCompare::DrawOverlay(Overlay& overlay) {
    if (!HasHumanoids()) return;
    const Score score = Compare(*Source, *Target, BonesToCompare);
    for (std::size_t i = 0; i < BonesToCompare.size(); ++i) {
        overlay.Ink = GizmoGradient.Evaluate(score.PerBone[i]);
        overlay.DrawWireSphere(Target->Bone(BonesToCompare[i])->Position(), kGizmoRadius);
    }
}

bool HumanoidPoseCompare::HasHumanoids() const {
    return Source && Target && Source->IsHumanoid() && Target->IsHumanoid();
}
