#include "app/room/hands.h"

#include <array>
#include <vector>

#include "app/characters/hand_model.h"
#include "demo/room/hands/hand_grab.h"
#include "demo/room/hands/physics_extensions.h"
#include "demo/room/scene_names.h"
#include "demo/room/shelf/character_selection_stand.h"
#include "engine/core/enum_info.h"
#include "engine/hands/hands_manager.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Kivra::App {

using namespace Engine;
using namespace Tavro::Components;
using namespace Tavro::Extensions;

namespace {

constexpr Color kGlove{0.80f, 0.84f, 0.92f};
constexpr float kTouchRadius = 0.03f;

/// Poses the hand model below its node as the TrackedHand there, and hides it while that is not seen.
class HandModel final : public Component {
public:
    Ref<Node> Model;

private:
    /// In the order of the model's fingers, each of which has three bones and a tip.
    static constexpr std::array kFingerBases{HandJoint::ThumbMetacarpal, HandJoint::IndexProximal,
                                             HandJoint::MiddleProximal, HandJoint::RingProximal,
                                             HandJoint::LittleProximal};
    static constexpr std::size_t kNodesPerFinger = 4;

    struct Bone {
        Ref<Node> Target;
        std::size_t Joint;
        /// Relative to its parent, as it was modelled.
        Quat Rest;
    };

    void Awake() override {
        _hand = GetNode().GetComponent<TrackedHand>();
        Node& wrist = *Model->FindComponent<SkinnedMeshRenderer>()->RootBone;
        for (std::size_t finger = 0; finger < kFingerBases.size(); ++finger) {
            Node* bone = &wrist.Child(static_cast<int>(finger));
            for (std::size_t i = 0; i + 1 < kNodesPerFinger; ++i, bone = &bone->Child(0)) {
                _bones.push_back({bone, static_cast<std::size_t>(kFingerBases[finger]) + i, bone->LocalRotation()});
            }
        }
    }

    void Update() override {
        if (!Model) return;
        const bool isSeen = _hand && _hand->IsDataValid();
        Model->SetActive(isSeen);
        if (!isSeen) return;
        const auto& joints = _hand->State().Joints;
        for (const Bone& bone : _bones) {
            if (!bone.Target || !bone.Target->Parent()) continue;
            // The shortest turn from the rest pose, so that the skin is not wrung between two bones.
            const Quat rest = bone.Target->Parent()->Rotation() * bone.Rest;
            const Vec3& from = joints[bone.Joint].Position;
            bone.Target->SetPose({from, FromToRotation(rest * kUp, joints[bone.Joint + 1].Position - from) * rest});
        }
    }

    Ref<TrackedHand> _hand;
    std::vector<Bone> _bones;
};

Node& AddModel(Node& hand, HandSide side) {
    const bool isLeft = side == HandSide::Left;
    Node& model = hand.CreateChild("Model");
    BuildHandModel(model, isLeft ? Stage::SDK::HandType::LeftHand : Stage::SDK::HandType::RightHand, kGlove);
    model.SetLocalRotation(LookRotation(isLeft ? kRight : -kRight, kForward));
    return model;
}

/// The bones come with the first sight of the hand, and only then can colliders be hung on them.
void AddGrabbing(Node& hand, HandSkeleton& skeleton) {
    auto& grab = hand.AddComponent<HandGrab>();
    grab.TipRadius = 0.012f;
    grab.PalmRadius = 0.03f;
    skeleton.BonesCreated.Add(grab, [&grab] { grab.Initialize(); });

    auto& grabber = hand.AddComponent<StandGrabber>();
    skeleton.BonesCreated.Add(grabber, [&grabber, &skeleton] {
        Node& toucher =
            FindBone(skeleton, HandJoint::IndexTip).Transform->CreateChild(grabber.GetNode().Name() + "Touch");
        toucher.SetTag(Tavro::Tags::kHandProximity);
        SetRadius(SetTrigger(toucher.AddComponent<SphereCollider>(), true), kTouchRadius);
        grabber.Toucher = toucher;
    });
}

HandModel& AddHand(Node& hands, HandSide side) {
    Node& hand = hands.CreateChild(EnumName(side) + "Hand");
    hand.AddComponent<TrackedHand>().Side = side;
    AddGrabbing(hand, hand.AddComponent<HandSkeleton>());
    auto& model = hand.AddComponent<HandModel>();
    model.Model = AddModel(hand, side);
    return model;
}

}  // namespace

HandModels AddHands(Scene& scene) {
    Node& hands = scene.CreateNode("Hands");
    HandModels models{AddHand(hands, HandSide::Left), AddHand(hands, HandSide::Right)};
    auto& manager = hands.AddComponent<HandsManager>();
    manager.LeftHand = models.Left->GetNode().GetComponent<TrackedHand>();
    manager.RightHand = models.Right->GetNode().GetComponent<TrackedHand>();
    return models;
}

}  // namespace Kivra::App
