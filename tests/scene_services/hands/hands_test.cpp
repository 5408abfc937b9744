/*
 * Feeds made-up joints to the hand skeleton service and follows them through its matrix into
 * messages, first straight from the service's feed and then over a gRPC stream. Each scene step of
 * a streaming service adds one message to the feed of the current run. Stopping closes that feed,
 * and the next start opens a new one.
 */
#include <gmock/gmock.h>

#include "host/platform/hands_adapter.h"
#include "host/values/byte_images.h"
#include "protocol/lumo_services.h"
#include "scene_services/hands/adapter/hand_skeleton_service_adapter.h"
#include "scene_services/hands/hand_skeleton_service.h"
#include "support/engine/near.h"
#include "support/host/served.h"

namespace Kivra::Stage::SDK {
namespace {

using Engine::Vec3;
using GRPC::Lumo::TwoHandsInfoResponse;
using testing::ElementsAre;
using Testing::Near;

struct GivenHands : IHandsAdapter {
    std::string SourceDevice() const override { return "Given"; }
    std::span<const HandJointInfo> GetRightJointInfos() override { return Right; }
    std::span<const HandJointInfo> GetLeftJointInfos() override { return {}; }

    // The first joint is the wrist, whose confidence decides whether the hand counts as tracked.
    // The second leaves its confidence at zero.
    std::vector<HandJointInfo> Right{{.Confidence = 1, .Position = {1, 0, 0}},
                                     {.Position = {0, 0, 2}, .Rotation = Engine::AngleAxis(30, Engine::kRight)}};
};

class HandStreamTest : public testing::Test {
protected:
    HandStreamTest() {
        HandsAdapterFactory::Register<GivenHands>(PlatformType::PC);
        // The tests edit the joints through this pointer, so the factory must hand out the same
        // instance that the service reads.
        Hands = std::static_pointer_cast<GivenHands>(HandsAdapterFactory::GetAdapter(PlatformType::PC));
    }

    // Needs a service that is streaming: the step puts the message into the feed, and it is then
    // taken out.
    TwoHandsInfoResponse NextMessage() {
        Scene.Step();
        return Service.GetStream()->TryTake().Item.value();
    }

    /// Opens a stream, runs `afterFirst` on this thread if a message comes, and reads to the end.
    grpc::StatusCode Stream(const std::function<void()>& afterFirst) {
        Served.Add(MakeHandSkeletonServiceAdapter(HandSkeletonService::Instance()));
        const auto stub = GRPC::Lumo::HandSkeletonService::NewStub(Served.Start());
        return Served.Call([&] {
            grpc::ClientContext context;
            const auto reader = stub->StartStreaming(&context, {});
            TwoHandsInfoResponse message;
            // The action is sent back to the test's thread, which owns the scene, and Wait holds
            // the reader until it is done.
            if (reader->Read(&message)) StageThread::Invoke(afterFirst).Wait();
            // Drains what was still queued, since Finish is meant to be called when no messages
            // are left to read.
            while (reader->Read(&message)) {
            }
            return reader->Finish().error_code();
        });
    }

    Engine::Scene Scene;
    HandSkeletonService& Service = Scene.CreateNode("Hands").AddComponent<HandSkeletonService>();
    std::shared_ptr<GivenHands> Hands;
    Testing::Served Served{[this] { Scene.Step(); }};
};

TEST_F(HandStreamTest, JointsAreSentThroughTheMatrixWhileTheWristIsCertainEnough) {
    const Engine::Quat turn = Engine::AngleAxis(90, Engine::kUp);
    Service.OverrideWorldToLocalMatrix = Engine::Trs({0, 1, 0}, turn);
    Service.StartStreaming();
    Hands->Right[0].Confidence = 0.06f;
    const TwoHandsInfoResponse message = NextMessage();
    EXPECT_TRUE(message.has_lefthandinfo());
    EXPECT_EQ(message.lefthandinfo().ByteSizeLong(), 0u);
    const auto& hand = message.righthandinfo();
    EXPECT_TRUE(hand.istracked());
    // Joint 1 is at {0, 0, 2}. The quarter turn about the up axis takes it to {2, 0, 0}, and the
    // offset lifts it to {2, 1, 0}.
    EXPECT_TRUE(Near(ConvertToArray<Vec3>(hand.positions()).at(1), {2, 1, 0}));
    EXPECT_TRUE(Near(ConvertToArray<Engine::Quat>(hand.rotations()).at(1), turn * Hands->Right[1].Rotation));
    EXPECT_THAT(ConvertToArray<float>(hand.confidence()), ElementsAre(0.06f, 0));

    // The limit itself is not enough: 0.06 was sent above, while 0.05 gives an empty hand.
    Hands->Right[0].Confidence = 0.05f;
    EXPECT_EQ(NextMessage().righthandinfo().ByteSizeLong(), 0u);
}

TEST_F(HandStreamTest, EachRunHasItsOwnFeedWithOneMessageAFrameAndOnlyTheNewestAreKept) {
    Service.StopStreaming();
    Service.StartStreaming();
    const auto first = Service.GetStream();
    // Starting twice only logs an error and keeps the running feed, as does stopping when nothing
    // runs; hence one log line for each.
    Service.StartStreaming();
    EXPECT_EQ(Served.Log.Count("Failed in StopStreaming. Error: The hand skeleton service is not streaming"), 1);
    EXPECT_EQ(Served.Log.Count("Failed in StartStreaming. Error: The hand skeleton service is already streaming"), 1);
    EXPECT_EQ(first->Count(), 0u);
    Scene.Step();

    Service.StopStreaming();
    Service.StartStreaming();
    Scene.Step();
    // The old feed is closed to new messages but keeps the one it had, so a reader can still
    // finish it.
    EXPECT_TRUE(first->IsAddingCompleted());
    EXPECT_EQ(first->Count(), 1u);
    EXPECT_EQ(Service.GetStream()->Count(), 1u);

    for (int frame = 0; frame < 200; ++frame) Scene.Step();
    // 201 frames have passed in this run, but the feed holds 30 at most, so a slow reader can't
    // make it grow without end.
    EXPECT_EQ(Service.GetStream()->Count(), 30u);
}

TEST_F(HandStreamTest, AStreamEndsWhenTheServiceIsSwitchedOff) {
    EXPECT_EQ(Stream([&] { Service.GetNode().SetActive(false); }), grpc::OK);
    EXPECT_TRUE(Served.Until([&] { return !Service.IsStreaming(); }));
}

TEST_F(HandStreamTest, WithoutAServiceAStreamFails) {
    // Must come before Stream, which asks for the service's instance. The Service reference is not
    // to be used afterwards.
    Service.DestroyImmediate();
    EXPECT_EQ(Stream([] {}), grpc::UNKNOWN);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
