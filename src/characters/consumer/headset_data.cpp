/*
 * Carries hands, head and controllers between the stage's world and the space of the skeleton
 * frames. What goes out is taken from the world with FromWorld or the inverse rotation; what comes
 * in goes back through Place, ToWorld or the rotation itself, so the two directions must stay
 * inverse to each other. Nothing is kept here between calls: the joint arrays live on the stack,
 * and what lasts is stored on the person or the character.
 */
#include "characters/consumer/headset_data.h"

#include <array>

#include "characters/consumer/hands_adapter_extensions.h"
#include "characters/hands/hand_ik_solver.h"
#include "characters/rig/kivra_character.h"
#include "host/conversions/protocol_values.h"
#include "host/platform/controller_adapter.h"
#include "host/platform/hands_adapter.h"
#include "host/scene/transform_extensions.h"
#include "host/values/float_arrays.h"
#include "host/vision/skeleton_provider.h"

namespace Kivra::Stage::SDK {

using namespace Engine;
using GRPC::Velmo::ControllerInfoRequest;

namespace {

using HandPositions = std::array<Vec3, kHandJointCount>;

/// `storage`, filled; or nothing for what is not a whole hand.
std::span<const Vec3> PlaceHand(ByteSpan packed, const FrameSpace& space, HandPositions& storage) {
    // The size is compared in bytes: 23 joints of three floats make 276, and any other size gives
    // the empty span. The span returned points into `storage`, which must outlive it.
    if (packed.size() != sizeof(storage)) return {};
    space.Place(packed, storage);
    return storage;
}

/// A hand in the frames' space. Only the wrist's rotation is in that space; the other bones' are local.
struct SentHand {
    SentHand(const FingerJoints& bones, const FrameSpace& space) {
        const Mat4 fromWorld = space.FromWorld();
        for (std::size_t i = 0; i < bones.size(); ++i) {
            // Bone 0 is the wrist, whose parent lies outside the hand, so its world rotation is
            // carried into the frames' space: with that space turned 90 degrees about up and the
            // wrist 100 about the same axis, 10 goes out. The other bones turn relative to their
            // parents, so the space does not matter to them.
            Rotations[i] = i == 0 ? Inverse(space.Rotation()) * bones[i]->Rotation() : bones[i]->LocalRotation();
            Positions[i] = TransformPoint(fromWorld, bones[i]->Position());
        }
    }

    std::array<Quat, kHandJointCount> Rotations;
    HandPositions Positions;
};

// The pose is written twice, relative to the frames' space and in this device's world;
// PlaceController reads the first. The matrices are filled in for an undetected controller too, so
// a reader must look at the flag before them.
void Fill(ControllerInfoRequest& request, const ControllerInfo& controller, const FrameSpace& space) {
    request.set_isdetected(controller.IsDetected);
    request.set_localtoanchorlh(ConvertToByteString(ToArray(space.FromWorld() * controller.LocalToWorld)));
    request.set_localtoworldlh(ConvertToByteString(ToArray(controller.LocalToWorld)));
}

// The flag is tested before the conversion, because a controller that was never filled in has no
// 16 floats to convert.
void PlaceController(const Ref<Node>& node, const ControllerInfoRequest& controller, const FrameSpace& space) {
    if (!controller.isdetected()) return;
    const Mat4 localToWorld = space.ToWorld() * ToMatrix4x4(ConvertToArray<float>(controller.localtoanchorlh()));
    // A matrix with a NaN or an infinity is skipped, and the node keeps the pose it had.
    if (node && IsFinite(localToWorld)) SetLocalToWorld(*node, localToWorld);
}

}  // namespace

void SetHandsFromAdapter(Person& wearer, IHandsAdapter& adapter, const ConsumerSettings& settings) {
    const auto solve = [&](std::span<const HandJointInfo> left, std::span<const HandJointInfo> right) {
        wearer.HandSolver()->Solve(GetConfidentPositions(left, settings.MinimumHandsConfidence),
                                   GetConfidentPositions(right, settings.MinimumHandsConfidence), false);
    };
    // Without auto-scaling the joints are scaled about the wrist first: at a factor of 1.1, a
    // fingertip 20 cm from the wrist is solved for at 22 cm. The scaled vectors are temporaries
    // that live until `solve` returns, which covers the spans taken of them.
    if (settings.IsAutoScaleHands) return solve(adapter.GetLeftJointInfos(), adapter.GetRightJointInfos());
    solve(ScaleJointsLeft(adapter, settings.HandsScaleFactor), ScaleJointsRight(adapter, settings.HandsScaleFactor));
}

void ApplyHeadRotationWristPositionAndFingerRotations(Person& person, const FrameSpace& space) {
    // This throws for a person who has no frame yet, so the caller has to check LastSkeleton
    // first, as LateUpdate does.
    const Skeleton& frame = person.LastSkeleton.value();
    HandPositions leftStorage;
    HandPositions rightStorage;
    if (const auto left = PlaceHand(frame.RawLeftHandPositions, space, leftStorage); !left.empty()) {
        // A missing right hand does not hold up the left: its empty span goes to the solver in the
        // same call.
        person.HandSolver()->Solve(left, PlaceHand(frame.RawRightHandPositions, space, rightStorage), false);
    }
    if (frame.HasHeadLocalRotation && frame.HeadLocalRotation) {
        // This undoes what SendHands does to the head: the rotation times its own inverse cancels,
        // and the sender's head rotation is left, now in this stage.
        person.SetHeadRotation(space.Rotation() * ToStage(*frame.HeadLocalRotation));
    }
}

void SendHands(ISkeletonProvider& provider, const Person& wearer, const FrameSpace& space, const std::string& deviceId,
               const std::string& characterBlueprint) {
    const SentHand left(wearer.LeftWristJointDFS(), space);
    const SentHand right(wearer.RightWristJointDFS(), space);
    // The wrists also go out on their own, as element 0 of each position list, so the wrist must
    // stay first in the bone order.
    provider.SendHands(wearer.LastSkeleton ? wearer.LastSkeleton->Id : "null",
                       ToCore(Inverse(space.Rotation()) * wearer.GetHeadRotation()), ToCore(left.Positions[0]),
                       ToCore(right.Positions[0]), ConvertToBytes(left.Rotations), ConvertToBytes(right.Rotations),
                       ConvertToBytes(left.Positions), ConvertToBytes(right.Positions), deviceId, characterBlueprint);
}

ControllerReport GetControllerInfo(const Person* wearer, const FrameSpace& space) {
    auto report = std::make_shared<GRPC::Velmo::MultiControllerInfoRequest>();
    report->set_skeletonid(wearer ? wearer->Id() : "-1");
    // Taking the mutable pointers creates both controllers in the report, so they are there even
    // when nothing fills them.
    ControllerInfoRequest& left = *report->mutable_leftcontroller();
    ControllerInfoRequest& right = *report->mutable_rightcontroller();
    if (wearer) {
        const auto adapter = ControllerAdapterFactory::GetAdapter();
        Fill(left, adapter->LeftControllerInfo(), space);
        Fill(right, adapter->RightControllerInfo(), space);
    }
    return report;
}

void PlaceControllers(KivraCharacter& character, ControllerReport report, const FrameSpace& space) {
    // A controller that is absent reads as one that is not detected.
    PlaceController(character.LeftDeviceController, report->leftcontroller(), space);
    PlaceController(character.RightDeviceController, report->rightcontroller(), space);
    // The report is stored last, so when a matrix throws above, the character keeps its previous
    // report.
    character.MultiControllerInfo = std::move(report);
}

}  // namespace Kivra::Stage::SDK
