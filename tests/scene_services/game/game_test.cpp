/*
 * Checks a game service over gRPC: its state, the stream of state changes, and the placing of
 * objects, which ends in an anchor after one second of scene time. Requests are served by stepping
 * the scene with zero time, so waiting for one never advances a placing. Tests therefore decide
 * with their own steps when a placing is due, and can change the scene while it is under way.
 */
#include <gmock/gmock.h>

#include <future>

#include "engine/scene/scene.h"
#include "protocol/lumo_services.h"
#include "scene_services/anchors/anchor_service.h"
#include "scene_services/game/adapter/game_service_adapter.h"
#include "scene_services/game/game_service.h"
#include "support/engine/near.h"
#include "support/host/controller.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using GRPC::Lumo::SetPlaceableEvent;
using GRPC::Lumo::SetPlaceableReply;
using Stub = GRPC::Lumo::GameService::Stub;

/// No frame time passes unless a test steps the scene.
class Game : public testing::Test {
protected:
    Game() {
        anchors->AnchorVisualization = scene.CreateBlueprint("Anchor");
        game->Placeables = {chair, table};
    }

    /// Returns once the service has the request.
    std::future<SetPlaceableReply> BeginPlacing(const std::string& name) {
        // Counted before the call, so that the wait below is for this request's log line and not
        // for one from an earlier placing.
        const int begun = served.Log.Count("GameService.SetPlaceable invoked");
        // The call blocks until the placing ends, so it runs on its own thread while the test's
        // thread keeps stepping the scene. The name is copied because the thread can outlast the
        // caller's argument.
        auto reply = std::async(std::launch::async, [this, name] {
            grpc::ClientContext context;
            GRPC::Lumo::SetPlaceableRequest request;
            request.set_name(name);
            SetPlaceableReply placed;
            EXPECT_TRUE(controller->SetPlaceable(&context, request, &placed).ok());
            return placed;
        });
        EXPECT_TRUE(served.Until([&] { return served.Log.Count("GameService.SetPlaceable invoked") > begun; }));
        return reply;
    }

    /// Why a placing of the chair fails when `interfere` runs while it is under way.
    std::string FailureAfter(const std::function<void()>& interfere) {
        auto placing = BeginPlacing("Chair");
        interfere();
        // A full second is what an undisturbed placing needs, so a failure here comes from the
        // interference and not from too little time.
        scene.Step(1);
        const SetPlaceableReply reply = placing.get();
        EXPECT_EQ(reply.event(), SetPlaceableEvent::PlacingFailed);
        EXPECT_EQ(reply.anchorid(), "");
        return reply.errormessage();
    }

    Scene scene{"Hall"};
    Ref<AnchorService> anchors = scene.CreateNode("Anchors").AddComponent<AnchorService>();
    Ref<GameService> game = scene.CreateNode("Game").AddComponent<GameService>();
    Ref<GamePlaceable> chair = scene.CreateNode("Chair", {1, 0, 0}).AddComponent<GamePlaceable>();
    // The slash and the colon are there to show that they are replaced in the anchor's id.
    Ref<GamePlaceable> table = scene.CreateNode("a/b:Table", {2, 0, 0}).AddComponent<GamePlaceable>();
    Testing::Served served{[this] { scene.Step(0); }};
    Testing::Controller<GRPC::Lumo::GameService> controller{served, MakeGameServiceAdapter(game)};
};

TEST_F(Game, TheStateIsAnsweredWhileTheMainThreadIsBusy) {
    EXPECT_EQ(controller.Call(&Stub::GetState).state(), GameState::Ready);
    controller.Call(&Stub::Start);

    // This call blocks the very thread that steps the scene. It can return only if the state is
    // answered without waiting for a step.
    grpc::ClientContext context;
    GRPC::Lumo::GameStateReply reply;
    ASSERT_TRUE(controller->GetState(&context, {}, &reply).ok());
    EXPECT_EQ(reply.state(), GameState::Started);
}

TEST_F(Game, AListenerHearsEachChangeUntilTheServiceIsDestroyed) {
    // Without the adapter's own listener, so that the call's shows.
    game->GameStateChanged().Clear();
    grpc::ClientContext context;
    const auto events = controller->ListenToEvents(&context, {});
    // Opening the stream does not mean that the server has subscribed yet. Changes made before
    // that would be missed.
    ASSERT_TRUE(served.Until([&] { return !game->GameStateChanged().IsEmpty(); }));

    // Five calls but three events: the second Start finds the game already started, and
    // CancelSetup changes nothing at that point.
    for (const auto rpc : {&Stub::EnterLobby, &Stub::Start, &Stub::Start, &Stub::CancelSetup, &Stub::Stop})
        controller.Call(rpc);
    // Destroy takes effect with the step that follows. It ends the stream, which lets the reading
    // loop below finish after the events already sent.
    game->GetNode().Destroy();
    scene.Step();

    std::vector<GameState> heard;
    for (GRPC::Lumo::GameStateReply reply; events->Read(&reply);) heard.push_back(reply.state());
    EXPECT_THAT(heard, testing::ElementsAre(GameState::Lobby, GameState::Started, GameState::Stopped));
    EXPECT_EQ(events->Finish().error_code(), grpc::UNKNOWN);
    EXPECT_EQ(controller.Status(&Stub::GetState), grpc::UNKNOWN);
    EXPECT_EQ(controller.Status(&Stub::SetPlaceable), grpc::UNKNOWN);
}

TEST_F(Game, AListenerThatCancelsIsUnsubscribed) {
    game->GameStateChanged().Clear();
    grpc::ClientContext context;
    const auto events = controller->ListenToEvents(&context, {});
    ASSERT_TRUE(served.Until([&] { return !game->GameStateChanged().IsEmpty(); }));
    context.TryCancel();
    EXPECT_EQ(events->Finish().error_code(), grpc::CANCELLED);
    // The server notices the cancellation in its own time, so the test polls until the
    // subscription is gone.
    EXPECT_TRUE(served.Until([&] { return game->GameStateChanged().IsEmpty(); }));
}

TEST_F(Game, OverlappingPlacingsEachAnchorTheirOwnObjectAfterASecond) {
    auto first = BeginPlacing("Chair");
    scene.Step(0.5);
    auto second = BeginPlacing("a/b:Table");
    // Moved half-way through the placing: the anchor must get the position at the end of the
    // second, {1, 0, 7}, not the one at the request.
    chair->GetNode().SetPosition({1, 0, 7});
    scene.Step(0.5);
    // After two steps of 0.5 the chair has had its full second, but the table, begun between them,
    // only half. The third step completes the table.
    EXPECT_EQ(chair->State, PlaceableState::Placed);
    EXPECT_EQ(table->State, PlaceableState::NotSet);
    scene.Step(0.5);

    const SetPlaceableReply placed = first.get();
    EXPECT_EQ(placed.event(), SetPlaceableEvent::PlacingCompleted);
    // The id joins the node's name, the scene's name and a timestamp with "@". The time is written
    // with dashes, so no colon gets in.
    EXPECT_THAT(placed.anchorid(), testing::MatchesRegex("Chair@Hall@[0-9]{4}(-[0-9]{2}){2}_[0-9]{2}(-[0-9]{2}){2}"));
    EXPECT_EQ(chair->AnchorId, placed.anchorid());
    EXPECT_TRUE(Testing::Near(anchors->GetAnchorById(placed.anchorid())->Position(), {1, 0, 7}));
    EXPECT_FALSE(anchors->IsVisible(placed.anchorid()));
    EXPECT_THAT(second.get().anchorid(), testing::StartsWith("a-b-Table@"));
}

TEST_F(Game, APlacingThatCannotBeDoneSaysWhy) {
    // Names are matched with case, so 'chair' does not find "Chair". The call itself succeeds and
    // the failure is told in the reply.
    const SetPlaceableReply unknown = controller.Call(&Stub::SetPlaceable, "Name: 'chair'");
    EXPECT_EQ(unknown.event(), SetPlaceableEvent::PlacingFailed);
    EXPECT_THAT(unknown.errormessage(), testing::HasSubstr("no placeable"));

    EXPECT_NE(FailureAfter([&] { game->GetNode().SetActive(false); }), "");
    game->GetNode().SetActive(true);
    // Destroy is deferred, so the extra step carries it out, with zero time to leave the placing's
    // clock alone.
    EXPECT_THAT(FailureAfter([&] { anchors->Destroy(), scene.Step(0); }), testing::HasSubstr("no anchor service"));
    EXPECT_EQ(chair->State, PlaceableState::NotSet);
    // Comes last because the chair can't be used again. The anchor service is still gone here, yet
    // the reply names the destroyed object, so that reason takes precedence.
    EXPECT_THAT(FailureAfter([&] { chair->GetNode().DestroyImmediate(); }), testing::HasSubstr("destroyed"));

    // Only the table is left to be listed.
    EXPECT_EQ(controller.Call(&Stub::Setup).placeables_size(), 1);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
