/*
 * Runs a server and its clients as peers in one process and checks what each of them sees of
 * players, calls, ownership and movement. A test starts the server first and joins the clients one
 * after another, since their ids follow the order of joining. Results take time to arrive, so
 * Until repeats a condition until it holds before anything is compared. Two tests use a bare Link
 * to speak the wire format directly and show what each side refuses.
 */
#include "engine/multiuser/room.h"

#include <gmock/gmock.h>

#include <system_error>

#include "engine/multiuser/wire/codec.h"
#include "engine/multiuser/wire/link.h"
#include "support/engine/near.h"

namespace Kivra::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Testing::Near;

/// A server with two clients, whose ids are 1 and 2.
struct FullRoomTest : RoomTest {
    void SetUp() override {
        server.Manager->StartServer();
        Join(one);
        Settle(Join(two));
        for (Peer& peer : peers) peer.Heard.clear();
    }
    void TearDown() override { EXPECT_THAT(log.Failures(), IsEmpty()); }

    // Compares local poses, so a stand whose parent has been moved still agrees with the others.
    // Peers added during a test are included.
    bool AllStandsReach(const Pose& local) {
        return Until([&] {
            return std::ranges::all_of(peers, [&](const Peer& peer) {
                const Node& stand = peer.Stand.GetNode();
                return Near(stand.LocalPosition(), local.Position) && Near(stand.LocalRotation(), local.Rotation, 0.1f);
            });
        });
    }
};

// The second run must give the same ids and notices as the first, so nothing may be left over from
// a stopped room.
TEST_F(RoomTest, PlayersComeAndGoOnEveryPeerAndTheRoomCanStartAgain) {
    for (int run = 0; run < 2; ++run) {
        server.Manager->StartServer();
        Join(one);
        Settle(Join(two));
        two.Manager->Stop();
        // The server may stop only after one has seen two leave; otherwise the order of the
        // notices below would not be fixed.
        ASSERT_TRUE(Until([&] { return !one.PlayerOf(2); }));
        server.Manager->Stop();
        ASSERT_TRUE(Until([&] { return !one.Manager->IsConnected(); }));

        EXPECT_THAT(server.Take(), ElementsAre("+served 1", "+served 2", "-served 2", "-served 1"));
        EXPECT_THAT(one.Take(), ElementsAre("+local 1", "+remote 2", "-remote 2", "-local 1"));
        EXPECT_THAT(two.Take(), ElementsAre("+remote 1", "+local 2", "-remote 1", "-local 2"));
        EXPECT_FALSE(one.Stand.IsClient() || server.Stand.IsServer());
    }
}

TEST_F(RoomTest, AFailedStartSaysWhyAndLeavesTheManagerStopped) {
    server.Manager->StartServer();
    EXPECT_THROW(server.Manager->StartServer(), std::logic_error);
    EXPECT_THAT([&] { one.Manager->StartServer(); },
                testing::ThrowsMessage<std::system_error>(HasSubstr("UDP port 1511: Address already in use")));
    // A port has 16 bits, so 65535 is the largest, and 70000 must be refused instead of wrapping
    // to 4464.
    one.Transport().ListenPort = 70000;
    EXPECT_THROW(one.Manager->StartServer(), std::invalid_argument);
    two.Transport().ConnectAddress = "nowhere";
    EXPECT_THROW(two.Manager->StartClient(), std::invalid_argument);
    // The port is valid again, which leaves the scene id as the reason to refuse.
    one.Transport().ListenPort = 2000;
    one.Stand.GetNetworkObject().SceneId = 2;
    EXPECT_THROW(one.Manager->StartServer(), std::invalid_argument);
    EXPECT_FALSE(one.Manager->IsListening());

    one.Stand.GetNetworkObject().SceneId = 1;
    one.Stand.CallServer(&Talker::Release);
    EXPECT_EQ(log.Count("Release was not sent"), 1);
    // The start on port 2000 failed above, so nothing answers there. The short timeout ends the
    // attempt soon.
    one.Transport().ConnectPort = 2000;
    one.Transport().Timeout = 1;
    one.Manager->StartClient();
    EXPECT_TRUE(Until([&] { return log.Count("did not answer") == 1; }));
    one.Transport().ConnectPort = 1511;
    one.Transport().Timeout = 30;
    Join(one);
}

TEST_F(FullRoomTest, CallsKeepTheirOrderAndKnowTheirSender) {
    // The other peers keep the old name, so calls can't depend on it to find their object.
    one.Stand.GetNode().SetName("Renamed");
    // Far longer than an Ethernet frame of 1500 bytes, yet the short calls sent after it must not
    // overtake it.
    const std::string longText(10000, 'x');
    one.Stand.CallServer(&Talker::Say, longText, true);
    one.PlayerOf(1)->CallServer(&Talker::Say, "others", false);
    one.Stand.CallServer(&Talker::Say, "all", true);
    Settle(one);
    EXPECT_THAT(server.Heard, ElementsAre(longText + " from 1", "others from 1", "all from 1"));
    // The false passed with "others" keeps that call from coming back to its sender.
    EXPECT_THAT(one.Heard, ElementsAre(longText, "all"));
    EXPECT_THAT(two.Heard, ElementsAre(longText, "others", "all"));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(FullRoomTest, TheOwnerMovesTheObjectForEveryoneIncludingALateJoiner) {
    two.Stand.GetNode().Parent()->SetPosition({5, 0, 0});
    server.Stand.GetNode().SetLocalPosition({0, 1, 0});
    ASSERT_TRUE(AllStandsReach({{0, 1, 0}}));

    one.Stand.CallServer(&Talker::Grab, 1);
    Settle(one);
    const Pose held{{1, 2, 3}, FromEuler({10, 20, 30})};
    one.Stand.GetNode().SetPose(held);
    // The owner's pose counts, so this write by another peer must give way to the held one.
    two.Stand.GetNode().SetLocalPosition({9, 9, 9});
    ASSERT_TRUE(AllStandsReach(held));

    Peer& late = peers.emplace_back();
    const auto transform = late.Stand.GetNode().GetComponent<NetworkTransform>();
    // The pose learned on joining has to wait until the component is enabled; the owner is known
    // before that.
    transform->SetEnabled(false);
    Settle(Join(late));
    EXPECT_EQ(late.Stand.OwnerId(), 1u);
    EXPECT_EQ(late.Stand.GetNode().LocalPosition(), kZero);
    transform->SetEnabled(true);
    late.World.Step();
    EXPECT_TRUE(Near(late.Stand.GetNode().LocalPosition(), held.Position));

    // The last move comes in the very frame of the release.
    one.Stand.GetNode().SetPose({{4, 4, 4}});
    one.Stand.CallServer(&Talker::Release);
    Settle(one);
    EXPECT_EQ(two.Stand.OwnerId(), kServerId);
    EXPECT_TRUE(AllStandsReach({{4, 4, 4}}));
    server.Stand.GetNode().SetLocalPosition(kZero);
    EXPECT_TRUE(AllStandsReach({}));
}

TEST_F(RoomTest, ASilentPeerIsDroppedAndItsObjectsReturn) {
    server.Transport().Timeout = two.Transport().Timeout = 3;
    server.Manager->StartServer();
    Join(one).Stand.CallServer(&Talker::Grab, 1);
    Settle(one);
    Settle(Join(two));
    ASSERT_EQ(two.Stand.OwnerId(), 1u);

    // one falls silent without leaving, so it is the server's timeout of 3 that has to end its
    // membership.
    one.IsFrozen = true;
    ASSERT_TRUE(Until([&] { return !two.PlayerOf(1); }));
    EXPECT_TRUE(two.Manager->IsConnected());
    EXPECT_EQ(two.Stand.OwnerId(), kServerId);

    // Now two has to notice by its own timeout, and must give up its own player as well.
    server.IsFrozen = true;
    EXPECT_TRUE(Until([&] { return !two.Manager->IsConnected() && !two.PlayerOf(2); }));
}

TEST_F(FullRoomTest, BadInputIsDroppedWithAWarningAndChangesNothing) {
    using namespace Wire;
    Link rogue("127.0.0.1", server.Transport().ListenPort, 30);
    // The link has to be polled in each round to get through joining; the comma drops the result
    // of the poll.
    ASSERT_TRUE(Until([&] { return rogue.Poll(), one.PlayerOf(3) && two.PlayerOf(3); }));
    for (Peer& peer : peers) peer.Heard.clear();

    // Its place in the order is shown by the warnings that follow it.
    rogue.Send(kServerId, Encode(Moved{1, {{7, 7, 7}}}));
    // Grab is tried with no argument, with a bool and with a ClientId: the first two fail on the
    // arguments, the last because client 3 names client 1 as the sender.
    const std::pair<Bytes, std::string> cases[] = {
        {{}, "malformed packet of 0 bytes"},
        {{5, 1, 0}, "malformed packet of 3 bytes"},
        {{99}, "malformed packet of 1 bytes"},
        {Bytes(20000, 5), "malformed packet of 20000 bytes"},
        {Encode(OwnerChanged{1, 3}), "only a server may send"},
        {Encode(Call{77, "Release"}), "unknown object 77"},
        {Encode(Call{1, "Dance"}), "unknown call Dance"},
        {Encode(Call{1, "Release"}), "Release, which it may not make"},
        {Encode(Call{kPlayerBit | 1, "Release"}), "Release, which it may not make"},
        {Encode(Call{1, "Hear", {Bytes{}}}), "Hear, which it may not make"},
        {Encode(Call{1, "Grab"}), "Grab with wrong arguments"},
        {Encode(Call{1, "Grab", {true}}), "Grab with wrong arguments"},
        {Encode(Call{1, "Grab", {ClientId{1}}}), "claims to come from client 1"},
    };
    for (const auto& [packet, warning] : cases) {
        rogue.Send(kServerId, packet);
        ASSERT_TRUE(Until([&] { return rogue.Poll(), !log.Lines().empty(); })) << warning;
        // Exactly one warning per packet; the first case thereby also shows that the Moved before
        // it gave none.
        EXPECT_THAT(log.Lines(LogType::Warning), ElementsAre(HasSubstr(warning)));
        log.Clear();
    }
    Settle(one);
    for (const Peer& peer : peers) {
        EXPECT_THAT(peer.Heard, IsEmpty());
        EXPECT_EQ(peer.Stand.OwnerId(), kServerId);
        EXPECT_EQ(peer.Stand.GetNode().LocalPosition(), kZero);
    }
}

TEST_F(RoomTest, AClientRefusesWhatNoServerMaySay) {
    using namespace Wire;
    Link rogue(one.Transport().ConnectPort, 30);
    one.Manager->StartClient();
    ASSERT_TRUE(Until([&] { return rogue.Poll().has_value(); }));
    // Welcome{1} and the first PlayerJoined{1} are acceptable, which leaves 8 - 2 = 6 to be
    // refused. PlayerJoined{9} comes before the welcome, and Quit stands last so that its warning
    // marks the end.
    const Message messages[] = {PlayerJoined{9},
                                Welcome{1},
                                Welcome{2},
                                PlayerJoined{1},
                                PlayerJoined{1},
                                PlayerLeft{5},
                                OwnerChanged{kPlayerBit | 1, 2},
                                Call{1, "Quit"}};
    for (const Message& message : messages) rogue.Send(1, Encode(message));
    ASSERT_TRUE(Until([&] { return rogue.Poll(), log.Count("Quit") > 0; }));
    EXPECT_EQ(log.Lines(LogType::Warning).size(), 6u);
    EXPECT_THAT(one.Heard, ElementsAre("+local 1"));
    EXPECT_TRUE(one.PlayerOf(1)->IsLocalPlayer());
}

TEST_F(FullRoomTest, AHandlerMayDestroyTheManagerAndItsOwnPlayer) {
    one.PlayerOf(1)->CallServer(&Talker::Quit);
    // Sent right behind the quit, yet the server must not act on it: the list below has no "too
    // late from 1".
    one.Stand.CallServer(&Talker::Say, "too late", true);
    ASSERT_TRUE(Until([&] { return !one.Manager->IsConnected() && !two.Manager->IsConnected(); }));
    EXPECT_THAT(server.Heard, ElementsAre("-served 1", "-served 2"));
}

}  // namespace
}  // namespace Kivra::Engine
