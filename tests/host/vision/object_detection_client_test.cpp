/*
 * Checks an ObjectDetectionClient in two roles: receiving detections from a server that restarts
 * or moves, and sending it objects to track or to forget. Detections are counted by a handler on
 * the main thread, so the tests drain the queue to see them. Requests are read back from the lists
 * the server records.
 */
#include "host/vision/object_detection_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/peers/network_test.h"
#include "support/peers/test_vision_server.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Testing;

class ObjectDetectionClientTest : public NetworkTest {
protected:
    // Optional, so that a test can destroy the server and build another in its place.
    std::optional<TestVisionServer> Velmo{std::in_place};
    ObjectDetectionClient Client;
};

TEST_F(ObjectDetectionClientTest, DetectionsFollowTheServerThroughRestartsAndMoves) {
    int detections = 0;
    Client.OnObjectDetected().Add([&](const GRPC::Velmo::ObjectDetectionReply&) {
        EXPECT_TRUE(StageThread::IsMainThread());
        ++detections;
    });
    const auto arrivesFrom = [&](TestVisionServer& server) {
        // The call has to be open before anything is sent, or there would be no stream to carry
        // the detection.
        if (!Eventually([&] { return server.Detections.OpenCalls() == 1; })) return false;
        server.Detections.Send({});
        // The count is captured when the wait begins, so detections from an earlier server cannot
        // satisfy it.
        return DrainUntil([&, before = detections] { return detections > before; });
    };
    const int port = Velmo->Port();
    Client.Connect("127.0.0.1", port);
    EXPECT_TRUE(arrivesFrom(*Velmo));

    // emplace destroys the old server before building the new one, which frees the port. Connect
    // is not called again, so the client must reopen the stream itself.
    Velmo.emplace(port);
    EXPECT_TRUE(arrivesFrom(*Velmo));

    TestVisionServer moved;
    Client.Connect("127.0.0.1", moved.Port());
    EXPECT_TRUE(arrivesFrom(moved));
    EXPECT_TRUE(Eventually([&] { return Velmo->Detections.OpenCalls() == 0; }));
}

TEST_F(ObjectDetectionClientTest, TracksObjectsOnlyWhileRunning) {
    const std::vector<std::string> types{"red", "green"};
    std::vector<Core::Vector3> positions(2);
    positions[1].set_y(3);
    EXPECT_FALSE(Client.AddTrackedObject("early", types, positions));

    Client.Connect("127.0.0.1", Velmo->Port());
    // Two types with one position throw, and the single tracked item counted below shows that
    // nothing was sent for "short".
    EXPECT_THROW(Client.AddTrackedObject("short", types, std::span(positions).first(1)), std::out_of_range);
    EXPECT_TRUE(Client.AddTrackedObject("bat", types, positions));
    EXPECT_TRUE(Client.RemoveTrackedObject("ball"));
    Client.Disconnect();
    EXPECT_FALSE(Client.RemoveTrackedObject("late"));

    ASSERT_TRUE(Eventually([&] { return Velmo->Tracking.OpenCalls() == 1 && Velmo->UntrackedItems.Count() == 1; }));
    ASSERT_EQ(Velmo->TrackedItems.Count(), 1u);
    const auto item = Velmo->TrackedItems.All()[0];
    EXPECT_EQ(item.name(), "bat");
    EXPECT_EQ(item.markers(1).type(), "green");
    EXPECT_EQ(item.markers(1).position().y(), 3);
    EXPECT_THAT(Velmo->UntrackedItems.All(), testing::ElementsAre("ball"));

    Velmo->Tracking.Send({});
    Client.Dispose();
    EXPECT_TRUE(Eventually([&] { return Velmo->Tracking.OpenCalls() == 0; }));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
