/*
 * Checks the bytes that SkeletonWebStreamer and FrameSender put on a real TCP connection, read by
 * a small blocking server in the test. A connection starts with an 8-byte token, and each frame
 * follows as a 4-byte length, a count of persons in one byte and a block of fixed size for each.
 * BlockOf() builds the expected block from the person's pose. Some tests skip the network and
 * compare the serialized frame directly, while others make the connection fail, stall or end.
 */
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>

#include "characters/web/skeleton_web_streamer.h"
#include "engine/reflection/class_info.h"
#include "host/discovery/socket_calls.h"
#include "host/dispatch/stage_log.h"
#include "host/dispatch/stage_thread.h"
#include "support/peers/network_test.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK::WebServers {
namespace {

using namespace Engine;
using namespace SocketCalls;
using namespace std::string_literals;
using Testing::Eventually;
using Testing::FrameOf;
using Testing::Standing;

// 93 bones with 7 floats of 4 bytes each: 93 * 7 * 4 = 2604.
constexpr std::size_t kBlock = 2604;

/// A plain TCP server on the default port. Its calls block.
class Server {
public:
    Server() {
        SocketAddress address({IPAddress::Any(), 13000});
        const int on = 1;
        // Lets the next test bind the same port while connections of the one before are still
        // winding down.
        setsockopt(_listener.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        Check(bind(_listener.Get(), address.Get(), address.Size), "bind");
        Check(listen(_listener.Get(), 1), "listen");
    }

    // Does not wait: a listening socket is readable once a caller is in its queue.
    bool HasCaller() const { return WaitFor(_listener, POLLIN, {}, std::chrono::milliseconds(0)); }
    // Blocks until somebody calls, and closes the connection held before.
    void Accept() { _connection.emplace(accept(_listener.Get(), nullptr, nullptr)); }
    void Drop() { _connection.reset(); }

    /// Fewer once the connection has ended.
    std::string Read(std::size_t count) {
        std::string bytes(count, '\0');
        // MSG_WAITALL blocks until all bytes are there, so a shorter result means that the peer
        // has closed the connection.
        bytes.resize(Check(recv(_connection->Get(), bytes.data(), count, MSG_WAITALL), "recv"));
        return bytes;
    }
    // The length does not count its own 4 bytes.
    std::string ReadFrame() { return Read(ConvertToArray<std::int32_t>(Read(4)).at(0)); }

private:
    Descriptor _listener{socket(AF_INET, SOCK_STREAM, 0)};
    std::optional<Descriptor> _connection;
};

std::string BlockOf(const Person& person) {
    std::vector<float> values;
    for (const auto& [p, r] : Testing::PoseOf(person)) {
        // Mirrors the pose across x: the position changes its sign on x, the rotation on y and z.
        values.insert(values.end(), {-p.x, p.y, p.z, r.x, -r.y, -r.z, r.w});
    }
    // Fills up with zeros or cuts off, so that each person takes 651 floats whatever the number of
    // bones.
    values.resize(651);
    return ConvertToByteString(values);
}

class WebStreamer : public Testing::ConsumerTest {
protected:
    WebStreamer() { StageThread::SetLog(std::make_shared<StageLog>()); }

    std::string Frame() { return ConvertToByteString(Streamer.SerializeTransforms()); }

    // Starts disabled, so nothing is sent before a test has set the token or the address and
    // turned streaming on.
    SkeletonWebStreamer& Streamer =
        Scene.CreateNode("Web").AddComponent<SkeletonWebStreamer>([](auto& streamer) { streamer.SetEnabled(false); });
};

TEST_F(WebStreamer, AServerGetsTheExactBytesAndAgainAfterItDropsTheConnection) {
    Server server;
    // Its lowest byte is 1 and goes out first, hence the rising bytes below. It has to be set
    // before the connection is made.
    Streamer.InitialValidationToken = 0x0807060504030201;
    Consumer.SetStreamToWeb(true);
    server.Accept();
    // The token, then a frame of length 1 that holds just a count of zero persons.
    EXPECT_EQ(server.Read(8 + 5), "\1\2\3\4\5\6\7\x08\1\0\0\0\0"s);

    Consumer.OnSkeleton(FrameOf(Standing(), "a"));
    const Person& second = Show(FrameOf(Standing({1, 0, 2}), "b"));
    // 1 + 2 * 2604 = 5209, which is 0x1459, with its low byte sent first.
    EXPECT_EQ(server.Read(4 + 5209), "\x59\x14\0\0\2"s + BlockOf(*Consumer.Persons()[0]) + BlockOf(second));

    server.Drop();
    // Writing to a closed connection may still succeed at first, so frames are shown until the
    // sender has noticed and called again.
    ASSERT_TRUE(Eventually([&] { return Show(FrameOf(Standing({1, 0, 2}), "b")), server.HasCaller(); }));
    EXPECT_EQ(Log.Count("Failed in send skeleton loop. Error: "), 1);
    server.Accept();
    EXPECT_EQ(server.Read(8), "\1\2\3\4\5\6\7\x08");
    Show(FrameOf(Standing({1, 0, 2}), "b"));
    const std::string frame = server.ReadFrame();
    // How many frames went by in the meantime is not fixed, so only the count and the length are
    // compared with each other.
    EXPECT_EQ(frame.size(), 1 + frame.at(0) * kBlock);

    Consumer.SetStreamToWeb(false);
    // Asks for more than can be on its way; the call would block for ever if the connection stayed
    // open.
    EXPECT_LT(server.Read(1 << 20).size(), 1u << 20) << "The connection ends.";
    // The token must show up neither in the log nor in what can be read remotely.
    EXPECT_EQ(Log.Count(std::to_string(Streamer.InitialValidationToken)), 0);
    EXPECT_FALSE(Streamer.Class().Find("InitialValidationToken")->IsReadableRemotely());
}

TEST_F(WebStreamer, AFrameHoldsTheVisiblePersonsMirroredAndSurvivesALostBone) {
    Consumer.OnSkeleton(FrameOf(Standing(), "hidden"));
    Consumer.OnSkeleton(FrameOf(Standing(), "broken"));
    const Person& last = Show(Standing());
    Consumer.Persons()[0]->SetModelVisiblity(false);
    const Person::Nodes& bones = Consumer.Persons()[1]->RootBoneDFS();
    bones[0]->SetLocalPosition({1, 2, 3});
    bones[0]->SetLocalRotation(QuatFromXyzw(0.5f, 0.5f, 0.5f, 0.5f));
    bones[1]->DestroyImmediate();

    // The values before the lost bone stay, mirrored from {1, 2, 3}, and the rest of the block is
    // zero. The block keeps its size, so the next person is still found in the right place.
    std::vector<float> broken{-1, 2, 3, 0.5f, -0.5f, -0.5f, 0.5f};
    broken.resize(651);
    EXPECT_EQ(Frame(), "\2" + ConvertToByteString(broken) + BlockOf(last));
    EXPECT_EQ(Log.Count("SkeletonWebStreamer: Failed in SerializeTransforms. Error: Exception: "), 1);
}

TEST_F(WebStreamer, ALongBlockIsCutAndOnlyTheFirst255PersonsFit) {
    Node& hips = *Consumer.CharacterBlueprints[0]->GetBone(HumanBodyBones::Hips);
    // Added to the blueprint before anyone appears, so that each person gets more than the 93
    // bones a block can hold.
    for (int i = 0; i < 60; ++i) hips.CreateChild("Extra", kOne);
    for (int i = 0; i < 256; ++i) Consumer.OnSkeleton(FrameOf(Standing(), "p" + std::to_string(i)));
    ASSERT_GT(Consumer.Persons().at(255)->RootBoneDFS().size(), 93u);

    const std::string frame = Frame();
    ASSERT_EQ(frame.size(), 1 + 255 * kBlock);
    // The count is a single byte, so 255 is the most it can tell; the 256th person is left out.
    EXPECT_EQ(frame[0], '\xff');
    EXPECT_EQ(frame.substr(1 + 254 * kBlock), BlockOf(*Consumer.Persons()[254]));
}

TEST_F(WebStreamer, ItKeepsTryingFollowsItsSettingsAndEndsWhenDisabled) {
    Consumer.SetStreamToWebUri("127.0.0.2");
    Consumer.SetStreamToWeb(true);
    EXPECT_TRUE(Consumer.StreamToWeb());
    ASSERT_TRUE(Eventually([&] { return Log.Count("Trying to connect to [127.0.0.2:13000]") >= 2; }));
    // A server that is not there is no failure, just a reason to try again.
    EXPECT_THAT(Log.Failures(), testing::IsEmpty());

    // Above 65535, the largest port. The step hands the new setting to the connection that is
    // still trying.
    Streamer.Port = 70000;
    Scene.Step();
    ASSERT_TRUE(Eventually([&] { return Log.Count("Failed in TryConnect. Error: 70000 is not a port number") > 0; }));
    Consumer.SetStreamToWeb(false);
    // Checked without waiting, so the attempt has to be over by the time the call above returns.
    EXPECT_EQ(Log.Count("Connection was cancelled by the user."), 1);

    Streamer.DestroyImmediate();
    Consumer.SetStreamToWeb(true);
    EXPECT_FALSE(Consumer.StreamToWeb());
    EXPECT_EQ(Consumer.StreamToWebUri(), "Unimplemented");
}

TEST(FrameSender, AServerThatDoesNotReadCostsWholeFramesAndDoesNotHoldUpTheEnd) {
    const Testing::LogCapture log;
    Server server;
    std::optional<FrameSender> sender(FrameSender::Server{"127.0.0.1", 13000});
    server.Accept();
    server.Read(8);

    // Far more than the socket holds, so the sender is still inside the first frame while the others replace each
    // other.
    constexpr std::size_t kSize = 16 << 20;
    const auto post = [&](char fill) { sender->Post(std::vector(kSize, static_cast<std::byte>(fill))); };
    post('a');
    // Once the length has arrived, the sender is busy with this frame, so the next two have to
    // wait.
    server.Read(4);
    post('b');
    post('c');
    EXPECT_TRUE(server.Read(kSize) == std::string(kSize, 'a'));
    // One frame can wait, and a newer one takes its place: 'b' is never sent, and no frame is cut
    // short.
    EXPECT_TRUE(server.ReadFrame() == std::string(kSize, 'c'));

    post('d');
    server.Read(4);
    // The sender is stuck in a write that nobody reads, and its end must not wait for that.
    sender.reset();
    EXPECT_THAT(log.Failures(), testing::IsEmpty()) << "It ended on request, and not when the connection timed out.";
}

}  // namespace
}  // namespace Kivra::Stage::SDK::WebServers
