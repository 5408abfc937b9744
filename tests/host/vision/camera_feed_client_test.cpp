/*
 * Drives a CameraFeedClient against a vision server on 127.0.0.1. The tests register listeners
 * under camera ids, wait until the server counts the expected open calls, and then send a frame,
 * close the stream or disconnect. Waiting first matters because calls open in the background.
 * Frames are checked through DrainUntil, server state through Eventually.
 */
#include "host/vision/camera_feed_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "support/peers/listeners.h"
#include "support/peers/network_test.h"
#include "support/peers/test_vision_server.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Testing;

class CameraFeedClientTest : public NetworkTest {
protected:
    bool HasOpenCalls(const std::string& cameraId, std::size_t count) {
        return Eventually([&] { return Velmo.CameraFeed(cameraId).OpenCalls() == count; });
    }

    TestVisionServer Velmo;
    // Members are destroyed in reverse order, so Client goes first, while its listeners and the
    // server still exist.
    RecordingListener First, Second, Third;
    CameraFeedClient Client{"127.0.0.1", Velmo.Port()};
};

TEST_F(CameraFeedClientTest, ListenersOfOneCameraShareItsStream) {
    Client.Register("north", First);
    ASSERT_TRUE(HasOpenCalls("north", 1));
    Client.Register("north", Second);
    Client.Register("south", Third);
    ASSERT_TRUE(HasOpenCalls("south", 1));

    GRPC::Velmo::VelmoCameraFeedResponse frame;
    frame.set_jpg("\xFF\xD8");
    Velmo.CameraFeed("north").Send(frame);
    ASSERT_TRUE(DrainUntil([&] { return First.CameraFrames.size() == 1 && Second.CameraFrames.size() == 1; }));
    EXPECT_EQ(First.CameraFrames[0].CameraId, "north");
    EXPECT_THAT(First.CameraFrames[0].Jpg, testing::ElementsAre(0xFF, 0xD8));
    EXPECT_TRUE(Third.CameraFrames.empty());

    // Three registrations make two requests, because Second joined the call already open for
    // "north". Request 0 belongs to "north", as "south" was registered only after that call had
    // opened.
    ASSERT_EQ(Velmo.CameraRequests.Count(), 2u);
    const auto request = Velmo.CameraRequests.All()[0];
    EXPECT_THAT((std::vector{request.width(), request.height(), request.framerate(), request.jpgquality()}),
                testing::ElementsAre(320, 240, 30, 20));
}

TEST_F(CameraFeedClientTest, ASecondCameraStartsWhileTheFirstIsStillConnecting) {
    for (const char* cameraId : {"a", "b", "c", "d", "e", "f"}) Client.Register(cameraId, First);
    EXPECT_TRUE(Eventually([&] { return Velmo.CameraRequests.Count() == 6; }));
}

TEST_F(CameraFeedClientTest, AStreamEndsWithItsServerItsListenersOrTheClient) {
    auto mortal = std::make_unique<RecordingListener>();
    Client.Register("north", mortal.get());
    ASSERT_TRUE(HasOpenCalls("north", 1));
    // The listener is destroyed without being unregistered, and the client must still end the call
    // that nobody listens to.
    mortal.reset();
    ASSERT_TRUE(HasOpenCalls("north", 0));

    Client.Register("north", First);
    ASSERT_TRUE(HasOpenCalls("north", 1));
    Velmo.CameraFeed("north").Close();
    ASSERT_TRUE(Eventually([&] { return !Client.IsConsuming(); }));
    EXPECT_EQ(Log.Count("CameraFeedConsumer camera feed: north has closed."), 1);

    Client.Register("north", Second);
    ASSERT_TRUE(HasOpenCalls("north", 1));
    Client.Disconnect();
    EXPECT_TRUE(HasOpenCalls("north", 0));
    // Registering after Disconnect neither reconnects nor starts a stream.
    Client.Register("north", Third);
    EXPECT_FALSE(Client.IsConnected() || Client.IsConsuming());
}

TEST_F(CameraFeedClientTest, LooksCamerasUpAndGivesUpOnAFrozenServer) {
    GRPC::Velmo::VelmoCameraInfo camera;
    camera.set_id("north");
    camera.set_width(640);
    Velmo.Cameras.Add(camera);
    EXPECT_EQ(Client.GetCameraInfo("north").value().width(), 640);
    // Ids are case-sensitive, and a missing camera gives an empty result, whereas a stalled server
    // makes the lookup throw.
    EXPECT_FALSE(Client.GetCameraInfo("North"));

    Velmo.IsStalled = true;
    EXPECT_THROW(Client.GetCameraInfo("north"), std::runtime_error);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
