// A server and two headsets in one process, over real sockets.

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <list>
#include <thread>

#include <fmt/format.h>

#include "app/room/peer.h"
#include "demo/room/menus/menu_managers.h"
#include "demo/room/networking/demo_client_manager.h"
#include "demo/room/networking/demo_server_manager.h"
#include "demo/room/testing/test_components.h"
#include "support/engine/log_capture.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using namespace Tavro::Managers;
using Devices::Gesture;
using Tavro::Data::ClientManagementState;
using Tavro::Networking::DemoPlayer;
using Tavro::Testing::TEST_ChangeNetworkedOwner;
using testing::IsEmpty;
using Stand = Peer::Stand;

/// Over the open floor, in front of the shelf.
constexpr Vec3 kInTheAir{-2, 1.2f, 1.5f};

bool IsLit(const Peer& peer) {
    return peer.StandOf("Vera").SelectionCylinder->CurrentState() == SelectionState::Selected;
}

// A stand's home is the origin of its parent, so the length of its local position is its distance
// from home.
float FromHome(const Peer& peer) { return glm::length(peer.StandOf("Vera").GetNode().LocalPosition()); }

// Valid only while the headset is connected, since the local user is dereferenced without a check.
DemoPlayer& PlayerOf(const Peer& peer) { return *peer.The<DemoClientManager>().LocalUser(); }

// The name has to be one that SkeletonConsumer describes, because the result of the search is
// dereferenced as it is.
const Member& Field(std::string_view name) { return *ClassOf<Stage::SDK::SkeletonConsumer>().Find(name); }

struct SharedRoomTest : testing::Test {
    void SetUp() override {
        for (Peer& peer : peers) {
            Node& token = peer.World.CreateNode("Token");
            // The same number on all three peers, so that their tokens stand for one networked
            // object.
            token.AddComponent<NetworkObject>().SceneId = 100;
            token.AddComponent<TEST_ChangeNetworkedOwner>();
        }
        // Waits until both headsets know themselves and each other. The tests rely on PlayerOf and
        // on the first remote user from their first line on.
        ASSERT_TRUE(Until([&] {
            return one.The<DemoClientManager>().RemoteUsers().size() == 1 && one.The<DemoClientManager>().LocalUser() &&
                   two.The<DemoClientManager>().RemoteUsers().size() == 1 && two.The<DemoClientManager>().LocalUser();
        }));
    }

    void TearDown() override {
        // The peers go first, so failures that are logged while they shut down are counted as
        // well. The references to them must not be used afterwards.
        peers.clear();
        EXPECT_THAT(log.Failures(), IsEmpty());
    }

    // The condition is tested before any step, so one that already holds costs no frame. The limit
    // of 40 seconds is real time, not the scenes' time.
    [[nodiscard]] bool Until(const std::function<bool()>& condition) {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 40s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // The peers advance in turn, one frame each, with a short pause after each round while
            // messages travel through the sockets.
            for (Peer& peer : peers) peer.Step();
            std::this_thread::sleep_for(200us);
        }
        return true;
    }

    /// Returns once all that `one` has sent, and what the server made of it, has reached both headsets.
    void Settle() {
        // The marker is sent last and has a value not used before, 101 at the first call. When
        // both headsets show it, whatever was sent ahead of it on the same way has arrived too.
        // Tests must therefore leave AutoScaleMaxSamples alone.
        PlayerOf(one).SendSkeletonFieldChange(Field("AutoScaleMaxSamples"), ++mark);
        EXPECT_TRUE(Until(
            [&] { return one.Consumer->AutoScaleMaxSamples == mark && two.Consumer->AutoScaleMaxSamples == mark; }));
    }

    /// `one` takes Vera's stand there, and holds it.
    void Carry(const Vec3& to) {
        // First touched with an open hand, then pinched on the spot, then moved. The figure's
        // place is read afresh each time.
        one.Reach(one.FigureOf("Vera"));
        one.Reach(one.FigureOf("Vera"), Gesture::Pinch);
        one.Reach(to, Gesture::Pinch);
        for (const Peer* peer : {&one, &two}) {
            // A failed assertion returns from Carry alone, so callers wrap it in
            // ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_TRUE(Until([&] { return glm::distance(peer->FigureOf("Vera"), to) < 0.001f; }));
        }
    }

    Kivra::Testing::LogCapture log;
    // A list, because its elements keep their addresses while others are added. The three
    // references below would not survive the growth of a vector.
    std::list<Peer> peers;
    Peer& one = peers.emplace_back();
    Peer& two = peers.emplace_back();
    Peer& server = peers.emplace_back(AddServerDemonstration);
    int mark = 100;
};

TEST_F(SharedRoomTest, ATouchChangesOnlyTheOwnAvatarAndLightsTheStandOnBothWhileItLasts) {
    EXPECT_EQ(one.The<DemoClientManager>().State(), ClientManagementState::Connected);
    EXPECT_EQ(one.The<DemoClientManager>().RemoteUsers()[0]->OwnerId(), PlayerOf(two).OwnerId());

    // Frame by frame, so that the light is back before the touch's pulse has ended.
    one.Hands->Drive(HandSide::Right, Devices::HandPosture{{one.FigureOf("Vera")}});
    ASSERT_TRUE(Until([&] { return IsLit(one) && IsLit(two); }));
    // Two full round trips pass with the hand in place, and the light has to be on after both.
    Settle();
    Settle();
    EXPECT_TRUE(IsLit(one) && IsLit(two));
    EXPECT_EQ(one.Avatar(), "Vera (Tavro)");

    two.Reach(two.FigureOf("Vera"));
    EXPECT_EQ(two.Avatar(), "") << "A stand that is lit selects nothing.";
    EXPECT_EQ(server.Avatar(), "");
    // Neither hand has been moved away from the stand, and still the light has to end on both
    // headsets.
    EXPECT_TRUE(Until([&] { return !IsLit(one) && !IsLit(two); }));
}

TEST_F(SharedRoomTest, AHandThatLeavesBeforeTheServerAnswersLeavesNoLightOn) {
    // Reach steps only this headset, so the hand has come and gone before the server runs a single
    // frame. The answer arrives in Settle, when nobody is touching the stand: the avatar changes
    // but no light may remain.
    one.Reach(one.FigureOf("Vera"));
    one.Reach(kInTheAir);
    Settle();
    EXPECT_EQ(one.Avatar(), "Vera (Tavro)");
    EXPECT_FALSE(IsLit(one) || IsLit(two));
}

TEST_F(SharedRoomTest, ADroppedStandIsHomeTwoSecondsAfterItHitsTheFloorAndCanBeTakenAgain) {
    // The second round proves that the stand can be taken again after it has gone home.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(Carry(kInTheAir));
        EXPECT_FALSE(two.StandOf("Vera").IsFree());

        std::optional<double> hit;
        const Node& stand = server.StandOf("Vera").GetNode();
        const Subscription listening =
            stand.GetComponent<Tavro::Components::StandCollisionEvent>()->OnFloorCollision.OnRaised.Subscribe(
                [&] { hit = hit.value_or(server.World.Time().Now); });
        // The same place with an open hand, which lets go of the stand.
        one.Reach(kInTheAir);
        ASSERT_TRUE(Until([&] { return FromHome(server) == 0; }));
        // Both times come from the server's own clock, because each scene counts its time for
        // itself.
        EXPECT_NEAR(server.World.Time().Now - hit.value_or(0), 2, 0.05);
        ASSERT_TRUE(Until([&] { return FromHome(one) + FromHome(two) < 1e-4f && one.StandOf("Vera").IsFree(); }));
        EXPECT_TRUE(Until([&] { return two.StandOf("Vera").IsFree(); }));
    }
    EXPECT_EQ(log.Count("Dropped"), 0);
}

TEST_F(SharedRoomTest, AStandDroppedOnTheShelfOrOnAnotherRestsThere) {
    // Both places are worked out before the loop, while the stands are at home: one beside Vera's
    // own place, the other above Pippa's figure.
    for (const Vec3& place : {one.FigureOf("Vera") + Vec3(0.34f, 0.1f, 0), one.FigureOf("Pippa") + kUp * 0.2f}) {
        ASSERT_NO_FATAL_FAILURE(Carry(place));
        one.Reach(place);
        ASSERT_TRUE(Until([&] { return one.StandOf("Vera").IsFree() && two.StandOf("Vera").IsFree(); }));
        // Only the server runs these frames, giving the stand time to come to rest or to be sent
        // home. Settle then brings the result to the headsets.
        server.Step(90);
        Settle();
        one.Step(5);
        // Far enough from home not to have returned, and by the next check too high to have fallen
        // to the floor.
        EXPECT_GT(FromHome(one), 0.3f);
        EXPECT_GT(one.StandOf("Vera").GetNode().Position().y, 0.9f);
    }
}

TEST_F(SharedRoomTest, AHeadsetThatLeavesDropsItsStandAndMayJoinAgain) {
    ASSERT_NO_FATAL_FAILURE(Carry(kInTheAir));
    auto& client = one.The<DemoClientManager>();
    // Takes effect at once: the state and the local user are checked without a step in between.
    client.ToggleClient();
    EXPECT_EQ(client.State(), ClientManagementState::Disconnected);
    EXPECT_FALSE(client.LocalUser());
    EXPECT_TRUE(Until([&] { return two.The<DemoClientManager>().RemoteUsers().empty(); }));
    // Nobody let go of the stand by hand, so it must have been released because its holder left.
    EXPECT_TRUE(Until([&] { return FromHome(two) < 1e-4f && two.StandOf("Vera").IsFree(); }));

    client.ToggleClient();
    // The second call comes while the search is already running. It asks for the state the client
    // is in, which is refused with one log line, and the search goes on.
    client.ToggleClient();
    EXPECT_EQ(log.Count("changing state failed: LookingForServer --> LookingForServer"), 1);
    EXPECT_TRUE(Until([&] { return client.State() == ClientManagementState::Connected; }));
    // Three connections in all: one for each headset in SetUp and one for joining again.
    EXPECT_EQ(log.Count("ConnectingClient"), 3);
}

TEST_F(SharedRoomTest, OfTwoWhoGrabAtOnceOneKeepsTheStand) {
    // Each Reach steps its own headset only, so both have grabbed the stand before the server
    // learns of either. That both hold it at first is therefore expected.
    for (Peer* peer : {&one, &two}) {
        peer->Reach(peer->FigureOf("Vera"));
        peer->Reach(peer->FigureOf("Vera"), Gesture::Pinch);
    }
    const auto holds = [](const Peer& peer) { return peer.StandOf("Vera").Grabbable->IsGrabbed(); };
    ASSERT_TRUE(holds(one) && holds(two));
    ASSERT_TRUE(Until([&] { return holds(one) != holds(two); }));
    // The headset that still holds the stand has to be the one the server regards as its owner.
    EXPECT_EQ(server.StandOf("Vera").OwnerId(), PlayerOf(holds(one) ? one : two).OwnerId());
}

TEST_F(SharedRoomTest, ALostConnectionStartsNoNewSearch) {
    auto& client = one.The<DemoClientManager>();
    int disconnections = 0;
    const Subscription counting = client.OnLocalPlayerDisconnected.OnRaised.Subscribe([&] { ++disconnections; });
    server.The<DemoServerManager>().ToggleServer();
    ASSERT_TRUE(Until([&] { return !client.LocalUser(); }));
    EXPECT_EQ(disconnections, 1);
    EXPECT_THAT(client.RemoteUsers(), IsEmpty());
    // The state keeps its value after the loss, so it is the missing local user that tells that
    // the connection is gone.
    EXPECT_EQ(client.State(), ClientManagementState::Connected);
    EXPECT_FALSE(client.IsLookingForServer());
}

TEST_F(SharedRoomTest, AServerThatCannotListenDoesNotAnnounceItself) {
    // The fixture's server is already listening, so this second one cannot, and says so in its
    // first step. The listener has to be added before that.
    Peer second(AddServerDemonstration);
    std::string reason;
    second.The<DemoServerManager>().OnServerFailed.AddListener([&](const std::string& text) { reason = text; });
    second.Step();
    EXPECT_NE(reason, "");
    EXPECT_FALSE(second.The<BroadcastDiscovery>().IsStarted());
    // The failure was wanted here, and TearDown would otherwise count what it logged against the
    // test.
    log.Clear();
}

TEST_F(SharedRoomTest, TheHandsToggleAndFieldChangesReachBothHeadsetsAndNotTheServer) {
    using Stage::SDK::AutoScaleMode;
    one.The<DemoHandsManager>().AppHandsPanel->Clicker()->Click();
    EXPECT_TRUE(one.The<DemoHandsManager>().HandsVisible) << "Not before the server has answered.";
    PlayerOf(one).SendSkeletonFieldChange(Field("ShowModel"), false);
    // The value goes out as a number together with its enum's description. Number 2 is Uniform, as
    // the check below confirms.
    PlayerOf(one).SendSkeletonFieldChange(Field("AutoScaleMode"), EnumValue{&EnumInfoOf<AutoScaleMode>(), 2});
    PlayerOf(one).SendConsumedHandsChange(true);
    server.The<DemoServerManager>().ChangeField(Field("ControllerSize"), 0.05f);
    Settle();

    for (const Peer* headset : {&one, &two}) {
        EXPECT_FALSE(headset->The<DemoHandsManager>().HandsVisible);
        EXPECT_FALSE(headset->Consumer->ShowModel);
        EXPECT_EQ(headset->Consumer->AutoScaleMode, AutoScaleMode::Uniform);
        EXPECT_EQ(headset->Consumer->ControllerSize, 0.05f);
    }
    // Field changes, even the one made by the server itself, leave the server's own consumer as it
    // was.
    EXPECT_TRUE(server.Consumer->ShowModel);
    EXPECT_EQ(server.Consumer->ControllerSize, 0.01f);

    PlayerOf(one).SendCharacterChanged("Pippa (Tavro)");
    Settle();
    // A change of character differs from a change of field: it reaches the server's scene too.
    for (const Peer& peer : peers) EXPECT_EQ(peer.Avatar(), "Pippa (Tavro)");
}

TEST_F(SharedRoomTest, ABadFieldChangeIsDroppedOnEveryHeadsetWithItsReason) {
    // Each row holds a field's name, the raw bytes sent as its value and the reason expected in
    // the log.
    const std::tuple<std::string, std::vector<std::uint8_t>, std::string> changes[] = {
        {"ShowModel", {2, 0, 0, 0, 0}, "type mismatch"},
        {"UpdateIk", {1, 2}, "malformed value"},
        {"MoveLimbs", {}, "malformed value"},
        {"AutoScaleMode", {4, 3, 0, 0, 0}, "malformed value"},
        {"JointColor", {1, 0}, "type not offered"},
        {"ShowPersonId", {1, 1}, "no such field"},
    };
    for (const auto& [name, bytes, reason] : changes) {
        // Calls the server directly, because SendSkeletonFieldChange takes a value and not raw
        // bytes.
        PlayerOf(one).CallServer(&DemoPlayer::BroadcastSkeletonFieldChange, name, bytes);
        Settle();
        // Two lines, one from each headset. Each row has its own field name, so earlier rows
        // cannot add to the count.
        EXPECT_EQ(log.Count(fmt::format("'{}': {}", name, reason)), 2) << name;
    }
    for (const Peer& peer : peers) {
        EXPECT_TRUE(peer.Consumer->ShowModel && peer.Consumer->UpdateIk && peer.Consumer->MoveLimbs);
        // The field does exist in the consumer, but it cannot be reached by its name from the
        // network.
        EXPECT_FALSE(peer.Consumer->ShowPersonId);
        EXPECT_EQ(peer.Consumer->AutoScaleMode, Stage::SDK::AutoScaleMode::Disabled);
    }
}

TEST_F(SharedRoomTest, NobodySpeaksForAnotherHeadset) {
    const ClientId self = PlayerOf(one).OwnerId();
    const ClientId other = PlayerOf(two).OwnerId();
    auto& token = one.The<TEST_ChangeNetworkedOwner>();
    Stand& stand = one.StandOf("Vera");
    // Four requests, each to be dropped: a grab in the other's name, a release of a stand that is
    // not held, a claim to the token for the other, and a message sent through the other's player.
    stand.CallServer(&Stand::BroadcastCharacterGrab, other);
    stand.CallServer(&Stand::BroadcastCharacterReleased, self);
    token.CallServer(&TEST_ChangeNetworkedOwner::RequestOwnership, other);
    one.The<DemoClientManager>().RemoteUsers()[0]->SendHandsVisibilityChange(false);
    Settle();
    EXPECT_EQ(log.Count("Dropped"), 4);
    EXPECT_TRUE(two.StandOf("Vera").IsFree());
    EXPECT_EQ(token.OwnerId(), kServerId);
    EXPECT_TRUE(two.The<DemoHandsManager>().HandsVisible);

    // A grab in the own name is accepted. The release that follows names the other headset, so the
    // stand stays with its holder.
    stand.CallServer(&Stand::BroadcastCharacterGrab, self);
    stand.CallServer(&Stand::BroadcastCharacterReleased, other);
    Settle();
    EXPECT_EQ(two.StandOf("Vera").OwnerId(), self);

    token.SendOwnershipRequest = true;
    EXPECT_TRUE(Until([&] { return token.OwnerId() == self; }));
    // The revocation comes from the headset that does not own the token, and the token still goes
    // back to the server.
    two.The<TEST_ChangeNetworkedOwner>().SendOwnershipRevokeRequest = true;
    EXPECT_TRUE(Until([&] { return token.OwnerId() == kServerId; }));
}

TEST_F(SharedRoomTest, EveryNodeOfEveryPeerMayBeDestroyedWhileAStandIsHeld) {
    ASSERT_NO_FATAL_FAILURE(Carry(kInTheAir));
    // From the leaves up, so that every component outlives what it refers to below it.
    for (Peer* peer : {&two, &one, &server}) {
        // Collected up front, since the scene's nodes change during the loop. A Ref whose node has
        // gone with another one tests as false and is passed over.
        std::vector<Ref<Node>> nodes;
        for (Node& node : peer->World.Nodes()) nodes.emplace_back(node);
        for (; !nodes.empty(); nodes.pop_back()) {
            if (nodes.back()) nodes.back()->DestroyImmediate();
            // Every peer steps after each removal, so each intermediate state is run on all three.
            // Failures are found by TearDown.
            for (Peer& each : peers) each.Step();
        }
    }
}

}  // namespace
}  // namespace Kivra::App
