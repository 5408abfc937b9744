/*
 * Tests a SkeletonClient in both directions: skeleton frames streamed from a server to listeners,
 * and hands and controller data sent back. Frames pass from the stream into the StageThread queue
 * and reach listeners only when a test drains it, so a test can fill the queue on purpose. SetUp
 * registers the listener, connects and waits for the open stream, and each test starts from there.
 * Log lines serve as signals for events that have no other visible effect.
 */
#include "host/vision/skeleton_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "support/peers/listeners.h"
#include "support/peers/network_test.h"
#include "support/peers/test_vision_server.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Testing;

GRPC::Velmo::SkeletonReply Frame(const std::string& id) {
    GRPC::Velmo::SkeletonReply reply;
    reply.set_id(id);
    return reply;
}

class SkeletonClientTest : public NetworkTest {
protected:
    void SetUp() override {
        Client.Register(Listener);
        Client.Connect("127.0.0.1", Velmo->Port());
        ASSERT_TRUE(IsStreaming(*Velmo));
    }

    static bool IsStreaming(const TestVisionServer& server) {
        return Eventually([&] { return server.Skeletons.OpenCalls() == 1; });
    }

    /// Sends until a frame arrives, since a stream that is being replaced may swallow some.
    bool FramesFlowFrom(TestVisionServer& server) {
        // A fresh id for each call keeps late frames from an earlier probe, or from another
        // server, from counting as success.
        const std::string id = std::to_string(++_probes);
        return DrainUntil([&] {
            server.Skeletons.Send(Frame(id));
            return !Listener.Skeletons.empty() && Listener.Skeletons.back().Id == id;
        });
    }

    std::optional<TestVisionServer> Velmo{std::in_place};
    RecordingListener Listener;
    SkeletonClient Client;

private:
    int _probes = 0;
};

TEST_F(SkeletonClientTest, FramesReachLivingListenersInOrder) {
    EXPECT_THROW(Client.Register(nullptr), Engine::NullReferenceError);
    auto mortal = std::make_unique<RecordingListener>();
    Client.Register(mortal.get());
    for (int i = 0; i < 50; ++i) Velmo->Skeletons.Send(Frame(std::to_string(i)));
    // All 50 frames are queued before one listener dies, so the drain has to skip a listener that
    // was alive when they arrived.
    ASSERT_TRUE(Eventually([] { return StageThread::QueueCount() == 50; }));
    mortal.reset();

    Dispatcher.DrainFrame();
    ASSERT_EQ(Listener.Skeletons.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Listener.Skeletons[i].Id, std::to_string(i));
    // The frames came through the one call opened in SetUp, without a reconnect.
    EXPECT_EQ(Velmo->Skeletons.TotalCalls(), 1u);
}

TEST_F(SkeletonClientTest, SaturationDropsFramesUpToAndIncludingTheFirstBelowTheLimit) {
    // The first 100 frames fill the queue, and the 101st finds 100 waiting, is dropped and causes
    // the log line.
    for (int i = 0; i < 101; ++i) Velmo->Skeletons.Send(Frame("backlog"));
    ASSERT_TRUE(Logs("Skeleton updates on queue (100) exceed managable amount of: 100"));
    Dispatcher.DrainFrame();
    // The queue is empty again, yet this frame is still lost: it is the one that ends the
    // saturated state. The next gets through and lands at index 100, behind the 100 from the
    // backlog.
    Velmo->Skeletons.Send(Frame("dropped"));
    Velmo->Skeletons.Send(Frame("delivered"));
    ASSERT_TRUE(DrainUntil([&] { return Listener.Skeletons.size() > 100; }));
    EXPECT_EQ(Listener.Skeletons[100].Id, "delivered");

    for (int i = 0; i < 150; ++i) Velmo->Skeletons.Send(Frame("backlog"));
    Velmo->Skeletons.Close();
    // The closing line is awaited first so that all 150 frames have been handled before counting.
    // Of these, 100 are queued and 50 dropped with a single message, which brings the total to 2.
    ASSERT_TRUE(Logs("SkeletonClient skeleton stream has closed."));
    EXPECT_EQ(StageThread::QueueCount(), 100);
    EXPECT_EQ(Log.Count("exceed managable amount"), 2);
}

TEST_F(SkeletonClientTest, CarriesHandsAndControllersOnlyWhileConnected) {
    Core::Quaternion head;
    Core::Vector3 left, right;
    head.set_w(1);
    left.set_x(2);
    right.set_x(3);
    const auto sendHands = [&] {
        Client.SendHands("7", head, left, right, {{'a'}}, {{'b'}}, {{'c'}}, {{'d'}}, "me", "Robot");
    };
    sendHands();
    Client.SendControllerInfo({});
    ASSERT_TRUE(Eventually([&] { return Velmo->Hands.Count() == 1 && Velmo->Controllers.Count() == 1; }));
    const auto hands = Velmo->Hands.All()[0];
    // Every field holds a different text, so joining them in a fixed order reveals two that were
    // swapped, such as the left and right hand.
    EXPECT_EQ(hands.lefthandrotation() + hands.righthandrotation() + hands.lefthandpositions() +
                  hands.righthandpositions() + hands.skeletonid() + hands.deviceid() + hands.characterblueprint(),
              "abcd7meRobot");
    EXPECT_THAT(
        (std::vector{hands.headlocalrotation().w(), hands.leftwristposition().x(), hands.rightwristposition().x()}),
        testing::ElementsAre(1, 2, 3));

    Client.Dispose();
    sendHands();
    Client.SendControllerInfo({});
    EXPECT_EQ(Log.Count("SkeletonClient.SendHands is not connected. Ignoring hands!"), 1);
}

TEST_F(SkeletonClientTest, UnansweredCallsAreBoundedAndReleasedWhenTheyEnd) {
    Velmo->IsStalled = true;
    // With the server stalled no call finishes, so 128 stay pending and the other 1872 of the 2000
    // are discarded.
    for (int i = 0; i < 2000; ++i) Client.SendControllerInfo({});
    ASSERT_TRUE(Eventually([&] { return Velmo->Controllers.Count() >= 128; }));

    Velmo->IsStalled = false;
    // Sending is repeated because hands get through only once stalled calls have ended and made
    // room.
    EXPECT_TRUE(Eventually([&] {
        Client.SendHands("7", {}, {}, {}, {}, {}, {}, {}, "", "");
        return Velmo->Hands.Count() > 0;
    }));
    // Still 128, so the surplus was not kept back and sent later.
    EXPECT_EQ(Velmo->Controllers.Count(), 128u);
}

TEST_F(SkeletonClientTest, ServesTheSameListenerAgainAfterDisposeOrAClosedStream) {
    Client.Dispose();
    EXPECT_FALSE(Client.IsConnected());
    EXPECT_EQ(Log.Count("SkeletonClient consume skeleton loop was canceled."), 1);
    Client.Connect("127.0.0.1", Velmo->Port());
    // The listener from SetUp receives frames again without a second Register.
    ASSERT_TRUE(FramesFlowFrom(*Velmo));

    // Whether the client hears of the end before or after the Connect must not matter.
    Velmo->Skeletons.Close(grpc::Status(grpc::INTERNAL, "broken"));
    Client.Connect("127.0.0.1", Velmo->Port());
    EXPECT_TRUE(FramesFlowFrom(*Velmo));
    // Only the broken stream counts as a failure; the cancellation by Dispose does not.
    EXPECT_THAT(Log.Failures(), testing::ElementsAre("SkeletonClient ConsumeSkeleton loop exception: "
                                                     "Status(StatusCode=Internal, Detail=\"broken\")"));
}

TEST_F(SkeletonClientTest, AStreamYieldsToANewerServerOnlyOnceItFallsSilent) {
    TestVisionServer newer;
    ASSERT_TRUE(FramesFlowFrom(*Velmo));
    Client.Connect("127.0.0.1", newer.Port());
    // Still the one start from SetUp: Connect to the newer server does not interrupt a stream that
    // is delivering.
    EXPECT_EQ(Log.Count("Starting skeleton consumption"), 1);
    EXPECT_TRUE(FramesFlowFrom(*Velmo));

    // From here only the newer server sends, so the old stream falls silent and the client moves
    // over. Repeated sending bridges the time this takes.
    EXPECT_TRUE(FramesFlowFrom(newer));
    EXPECT_TRUE(Eventually([&] { return Velmo->Skeletons.OpenCalls() == 0; }));
}

TEST_F(SkeletonClientTest, ComesBackUnaskedAfterTheLinkWasCut) {
    {
        // The link is cut while this object lives, and the block ends it once the failure is
        // logged.
        const CutLink cut;
        ASSERT_TRUE(Logs("SkeletonClient ConsumeSkeleton loop exception: Status(StatusCode=Unavailable"));
    }
    EXPECT_TRUE(FramesFlowFrom(*Velmo));
}

TEST_F(SkeletonClientTest, CanBeDisposedWhileItWaitsForAServerThatIsGone) {
    Velmo.reset();
    // The second start message shows that the client is already retrying, which is the state
    // Dispose has to interrupt.
    ASSERT_TRUE(Logs("SkeletonClient is starting to consume skeletons.", 2));
    Client.Dispose();
    EXPECT_EQ(Log.Count("loop was canceled"), 1);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
