/*
 * Tests the anchor service through its RPC adapter, and in places directly, with a scene that a
 * test steps by hand. The Anchors fixture covers placing, replacing, showing, uploading and
 * downloading anchors; Guardians builds on it for boundary walls. Requests travel from the
 * controller through Served to the adapter and the service, which keeps its visuals under the node
 * AnchorVisRoot. Timers and deferred destruction advance only with scene steps, so the amount of
 * time passed to a step is part of what is tested.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "host/values/byte_images.h"
#include "protocol/lumo_services.h"
#include "scene_services/anchors/adapter/anchor_service_adapter.h"
#include "scene_services/anchors/anchor_service.h"
#include "scene_services/anchors/anchor_visualization.h"
#include "scene_services/anchors/boundary_adapter.h"
#include "scene_services/anchors/boundary_visualization.h"
#include "scene_services/anchors/world_anchor_constraint.h"
#include "support/engine/near.h"
#include "support/host/controller.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::Near;
using Stub = GRPC::Lumo::AnchorService::Stub;

constexpr std::size_t kMebibyte = 1 << 20;

AnchorService& AddService(Scene& scene) {
    // The node stands away from the origin, so a pose wrongly taken relative to the service would
    // be off by 5 along x.
    auto& service = scene.CreateNode("Service", {5, 0, 0}).AddComponent<AnchorService>();
    service.AnchorVisualization = scene.CreateBlueprint("Anchor");
    CreatePrimitive(*service.AnchorVisualization, Primitive::Cube);

    Node& guardian = scene.CreateBlueprint("Guardian");
    guardian.AddComponent<MeshRenderer>();
    // The outline sits on a child, so the code that shows or hides a wall has to reach both
    // renderers.
    guardian.CreateChild("Outline").AddComponent<LineRenderer>();
    service.BoundaryVisualizationBlueprint = guardian.AddComponent<BoundaryVisualization>();

    // The corners are children of a node raised by kUp, so the points expected from this boundary
    // are kUp plus each corner.
    service.DefaultBoundary = scene.CreateNode("Boundary", kUp);
    for (const Vec3& corner : {kRight, kForward, -kRight, -kForward}) service.DefaultBoundary->CreateChild("", corner);
    return service;
}

/// No frame time passes unless a test steps the scene.
class Anchors : public testing::Test {
protected:
    void Create(const std::string& id, const std::string& rest = "Position {} Rotation {w: 1}") {
        controller.Call(&Stub::CreateAnchor, "AnchorId: '" + id + "' " + rest);
    }

    auto Ids() { return controller.Call(&Stub::GetAnchorIds).anchorids(); }
    // Looks at the renderer itself rather than at the service's own record of visibility.
    bool IsDrawn(const std::string& id) { return service->GetAnchorById(id)->FindComponent<Renderer>()->IsEnabled(); }

    /// Sends one message for each id and chunk, and then ends or cancels the stream.
    grpc::StatusCode Upload(const std::vector<std::pair<std::string, std::string>>& chunks, bool cancel = false) {
        return served.Call([&] {
            grpc::ClientContext context;
            Core::Empty reply;
            const auto writer = controller->UploadAnchor(&context, &reply);
            for (const auto& [id, bytes] : chunks) {
                Core::AnchorBytes message;
                message.set_anchorid(id);
                message.set_bytes(bytes);
                // A failed write is ignored here, because Finish returns the status that explains
                // it.
                writer->Write(message);
            }
            // TryCancel returns nothing, so the other branch is cast to void to give both the same
            // type.
            cancel ? context.TryCancel() : void(writer->WritesDone());
            return writer->Finish().error_code();
        });
    }

    struct Downloaded {
        std::vector<std::string> Chunks;
        grpc::StatusCode Status;
    };

    /// Lets frame time run.
    Downloaded Download(const std::string& id) {
        // Chunks are sent on scene time, so a download would never advance with steps of 0
        // seconds. The value stays at 0.1 for the rest of the test.
        secondsPerStep = 0.1;
        return served.Call([&] {
            grpc::ClientContext context;
            const auto reader =
                controller->DownloadAnchor(&context, Testing::FromText<Core::AnchorRequest>("AnchorId: '" + id + "'"));
            std::vector<std::string> chunks;
            for (Core::AnchorBytes message; reader->Read(&message);) {
                EXPECT_EQ(message.anchorid(), id);
                chunks.push_back(message.bytes());
            }
            return Downloaded{chunks, reader->Finish().error_code()};
        });
    }

    // Order matters: the controller and Served are destroyed before the service and scene that
    // their calls and steps use.
    Scene scene;
    double secondsPerStep = 0;
    Ref<AnchorService> service = AddService(scene);
    Testing::Served served{[this] { scene.Step(secondsPerStep); }};
    Testing::Controller<GRPC::Lumo::AnchorService> controller{served, MakeAnchorServiceAdapter(service)};
};

TEST_F(Anchors, ANewIdTakesThePlaceFreedLast) {
    for (const char* id : {"a", "b", "c"}) Create(id);
    // Deleting "b" and then "a" frees places 1 and 0. The next id, "d", takes 0, "e" takes 1, and
    // "f" goes to the end because no gap is left, which gives d, e, c, f.
    controller.Call(&Stub::DeleteAnchor, "AnchorId: 'b'");
    controller.Call(&Stub::DeleteAnchor, "AnchorId: 'a'");
    EXPECT_EQ(service->FirstAnchor()->Name(), "c");
    for (const char* id : {"d", "e", "f"}) Create(id);
    EXPECT_THAT(Ids(), ElementsAre("d", "e", "c", "f"));

    // This leaves a free place behind that Clear must forget, or "g" and "h" would not simply
    // start from the front.
    controller.Call(&Stub::DeleteAnchor, "AnchorId: 'e'");
    controller.Call(&Stub::Clear);
    scene.Step();
    EXPECT_EQ(scene.Find("Service/AnchorVisRoot")->ChildCount(), 0);
    for (const char* id : {"g", "h"}) Create(id);
    EXPECT_THAT(Ids(), ElementsAre("g", "h"));
}

TEST_F(Anchors, ReplacingOneKeepsItsPlaceAndDestroysTheEarlierVisual) {
    // The follower is given no anchor id, and ends up at the pose of "a", the first anchor.
    Node& follower = scene.CreateNode("Follower").AddComponent<WorldAnchorConstraint>().GetNode();
    Create("a", "Position {} Rotation {w: 1} Visible: true");
    Create("b");
    const Ref<Node> earlier = service->GetAnchorById("a");
    // Visible is missing and so counts as false: a replacement does not inherit the visibility of
    // the anchor it replaces.
    Create("a", "Position {x: 1 z: -2.5} Rotation {y: 0.7071 w: 0.7071}");
    scene.Step();

    EXPECT_FALSE(earlier);
    EXPECT_THAT(Ids(), ElementsAre("a", "b"));
    EXPECT_FALSE(service->IsVisible("a"));
    EXPECT_TRUE(Near(follower.Position(), {1, 0, -2.5f}));
    // A quaternion with y and w both 0.7071 is a quarter turn about the up axis, since the cosine
    // of 45 degrees is 0.7071.
    EXPECT_TRUE(Near(follower.Rotation(), AngleAxis(90, kUp)));
    EXPECT_EQ(served.Log.Count("AnchorService created anchor a in P: (1.0, 0.0, -2.5), R: (0.0, 0.7, 0.0, 0.7)."), 1);
}

TEST_F(Anchors, VisibilitySwitchesTheRenderers) {
    Create("a");
    Create("b", "Position {} Rotation {} Visible: true");
    EXPECT_FALSE(IsDrawn("a"));
    EXPECT_TRUE(controller.Call(&Stub::GetAnchorVisibility, "AnchorId: 'b'").value());
    // Asking about an unknown id answers false, whereas setting its visibility is an error.
    EXPECT_FALSE(controller.Call(&Stub::GetAnchorVisibility, "AnchorId: 'nobody'").value());

    controller.Call(&Stub::SetAllAnchorVisibility, "Value: true");
    // Without a Visible field the request means false, so it hides "b".
    controller.Call(&Stub::SetAnchorVisibility, "AnchorId: 'b'");
    EXPECT_TRUE(IsDrawn("a"));
    EXPECT_FALSE(IsDrawn("b"));
    EXPECT_THAT(controller.Call(&Stub::GetAnchorIds).visibleanchorids(), ElementsAre("a"));
}

TEST_F(Anchors, BadRequestsChangeNothing) {
    Create("a", "Position {x: 1} Rotation {w: 1}");
    // The four poses lack a rotation, lack a position, hold a NaN and hold an infinity. An empty
    // Rotation {} is accepted elsewhere, so being present is what counts, not being a unit
    // quaternion.
    for (const std::string pose :
         {"Position {}", "Rotation {}", "Position {x: nan} Rotation {}", "Position {} Rotation {w: inf}"}) {
        EXPECT_EQ(controller.Status(&Stub::CreateAnchor, "AnchorId: 'a' " + pose), grpc::UNKNOWN) << pose;
    }
    EXPECT_EQ(controller.Status(&Stub::DeleteAnchor, "AnchorId: 'b'"), grpc::UNKNOWN);
    EXPECT_EQ(controller.Status(&Stub::SetAnchorVisibility, "AnchorId: 'b' Visible: true"), grpc::UNKNOWN);

    // Without a blueprint there is nothing to make a visual from, so creating and uploading both
    // fail, and neither may leave an id behind.
    service->AnchorVisualization = nullptr;
    EXPECT_EQ(controller.Status(&Stub::CreateAnchor, "AnchorId: 'b' Position {} Rotation {}"), grpc::UNKNOWN);
    EXPECT_EQ(Upload({{"b", "bytes"}}), grpc::UNKNOWN);

    EXPECT_THAT(Ids(), ElementsAre("a"));
    // "a" still has the pose from before the rejected replacements.
    EXPECT_TRUE(Near(service->FirstAnchor()->Position(), kRight));
}

TEST_F(Anchors, TappingSucceedsAndPlacesNothing) {
    // The RPC itself succeeds, and the failure shows only in the log.
    controller.Call(&Stub::TapToPlaceAnchor, "AnchorId: 'a'");
    EXPECT_EQ(served.Log.Count("AnchorService: Failed in TapToPlace. Error: Could not tap to place for id: a."), 1);

    // The way a scene's save button is wired.
    auto& button = scene.CreateNode("Button").AddComponent<AnchorVisualization>();
    service->TapToPlaceAnchor = button.CallOnSaveRequest([this](auto&) { service->PerformTapToPlace(); });
    button.RequestSave();
    EXPECT_EQ(served.Log.Count("AnchorService: TapToPlace Not Supported: Platform=Linux"), 1);
    EXPECT_THAT(Ids(), IsEmpty());
}

TEST_F(Anchors, OutliveTheDestructionOfAVisualAndOfTheRoot) {
    Create("a");
    Create("b");
    // The visual is destroyed without telling the service, which must then treat the anchor as
    // gone when listing, finding or showing.
    service->GetAnchorById("a")->DestroyImmediate();
    EXPECT_EQ(service->FirstAnchor()->Name(), "b");
    EXPECT_EQ(controller.Status(&Stub::SetAnchorVisibility, "AnchorId: 'a'"), grpc::UNKNOWN);
    controller.Call(&Stub::SetAllAnchorVisibility, "Value: true");
    EXPECT_TRUE(IsDrawn("b"));
    // Deleting it still succeeds, unlike deleting an id that never existed, so the service
    // remembers the id after the visual is lost.
    controller.Call(&Stub::DeleteAnchor, "AnchorId: 'a'");

    // Every visual goes with the root, and the next Create has to make a new root.
    scene.Find("AnchorVisRoot")->DestroyImmediate();
    EXPECT_THAT(service->Anchors(), IsEmpty());
    Create("c", "Position {y: 1} Rotation {}");
    EXPECT_TRUE(Near(service->FirstAnchor()->Position(), kUp));
    controller.Call(&Stub::Clear);

    // The adapter outlives the service here, and its calls must end with an error instead of using
    // the destroyed node.
    service->GetNode().DestroyImmediate();
    EXPECT_EQ(controller.Status(&Stub::GetAnchorIds), grpc::UNKNOWN);
    EXPECT_EQ(Download("c").Status, grpc::UNKNOWN);
}

TEST_F(Anchors, ACreatedOneDownloadsAsThePlaceholder) {
    Create("a");
    const Downloaded image = Download("a");
    EXPECT_EQ(image.Status, grpc::OK);
    ASSERT_EQ(image.Chunks.size(), 16);
    // The placeholder repeats the bytes 0 to 254 across all 16 chunks without restarting at a
    // boundary. As 1048576 % 255 is 16, chunk 1 begins at byte value 16 and chunk 15 at 240. The
    // extra 255 bytes leave room for a whole mebibyte from any such offset.
    std::string pattern(kMebibyte + 255, 0);
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>(i % 255);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_TRUE(image.Chunks[i] == pattern.substr(i * kMebibyte % 255, kMebibyte)) << i;
    EXPECT_EQ(served.Log.Count("AnchorService: FAKE Anchor id: a successfully sent 16.000MB at "), 1);
}

TEST_F(Anchors, ADownloadIsPacedAndStopsWhenNobodyTakesIt) {
    Create("a");
    const FeedPtr<AnchorImage> chunks = service->Download("a");
    // A chunk is due every 0.4 seconds: none after 0.39, one at 0.40, and still one at 0.79.
    scene.Step(0.39);
    EXPECT_EQ(chunks->Count(), 0);
    scene.Step(0.01);
    scene.Step(0.39);
    EXPECT_EQ(chunks->Count(), 1);

    // The taker gives up after one chunk. Three more intervals pass, yet exactly one failure is
    // logged, with the 1.00MB sent so far.
    chunks->Close();
    for (int i = 0; i < 3; ++i) scene.Step(0.4);
    EXPECT_THAT(served.Log.Failures(),
                ElementsAre(testing::HasSubstr("FAKE failed sending anchor id: a (1.00MB) in ")));
}

TEST_F(Anchors, AnUploadIsStoredWholeUnderItsLastId) {
    // One byte short of a mebibyte, so the second message straddles the boundary between two
    // download chunks.
    const std::string head(kMebibyte - 1, 'h');
    ASSERT_EQ(Upload({{"x", head}, {"x", "12"}, {"y", "3"}}), grpc::OK);
    // An upload without messages still succeeds and stores an empty anchor under the empty id.
    ASSERT_EQ(Upload({}), grpc::OK);
    EXPECT_THAT(Ids(), ElementsAre("y", ""));
    EXPECT_FALSE(IsDrawn("y"));

    // The chunks are cut anew: the first is filled to a full mebibyte with "1", and "23" is left
    // for the second, whatever sizes were uploaded.
    EXPECT_TRUE(Download("y").Chunks == (std::vector<std::string>{head + "1", "23"}));
    const Downloaded nothing = Download("");
    EXPECT_EQ(nothing.Status, grpc::OK);
    EXPECT_THAT(nothing.Chunks, IsEmpty());
}

TEST_F(Anchors, ACancelledUploadStoresNothing) {
    // The payload grows from 0 to 290,000 bytes, so that the cancellation can catch the upload at
    // different stages.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Upload({{"x", std::string(i * 10'000, 'x')}}, true), grpc::CANCELLED);
    // Serving ends before the check, so no upload still in progress can add an anchor after it.
    // The ids are then read from the service directly.
    served.Stop();
    EXPECT_THAT(service->AnchorIds(), IsEmpty());
}

TEST_F(Anchors, ADownloadThatCannotFinishEndsWithAnError) {
    EXPECT_EQ(Download("never created").Status, grpc::UNKNOWN);
    Create("moved");
    // Removing the anchor also removes its data, so the id is as unknown as one never created.
    service->RemoveAnchor("moved");
    EXPECT_EQ(Download("moved").Status, grpc::UNKNOWN);

    Create("a");
    // While its node is inactive the service cannot pace a download, and the call must fail rather
    // than wait.
    service->GetNode().SetActive(false);
    EXPECT_EQ(Download("a").Status, grpc::UNKNOWN);
    service->GetNode().SetActive(true);

    const FeedPtr<AnchorImage> chunks = service->Download("a");
    // The service disappears while the download is under way. Destroy takes effect with the step,
    // and the feed must then deliver a failure so that its reader does not wait forever.
    service->GetNode().Destroy();
    scene.Step(0);
    EXPECT_TRUE(chunks->TryTake().Failure);
}

class Guardians : public Anchors {
protected:
    static inline const std::string kNative = "Native Default Boundary";
    static inline const std::vector<Vec3> kSquare{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};

    // Hides the base fixture's Create and returns the status, so that tests can also check
    // requests that are refused.
    grpc::Status Create(const std::string& id, const std::string& points = ConvertToByteString(kSquare),
                        float height = 2) {
        GRPC::Lumo::CreateGuardianRequest request;
        request.set_guardianid(id);
        request.set_points(points);
        request.set_height(height);
        return controller.Send(&Stub::CreateGuardian, request);
    }

    auto Ids() { return controller.Call(&Stub::GetGuardianIds).guardianids(); }
    std::vector<Vec3> PointsOf(const std::string& id) {
        const auto reply = controller.Call(&Stub::GetGuardian, "GuardianId: '" + id + "'");
        // The reply repeats the id as it was asked for, even when it is empty or unknown.
        EXPECT_EQ(reply.guardianid(), id);
        return ConvertToArray<Vec3>(reply.points());
    }

    /// Lets new guardians build themselves first.
    std::vector<Ref<MeshRenderer>> Walls() {
        // The step has length 0, so it runs pending work without moving the hide timers.
        scene.Step(0);
        return scene.Find("AnchorVisRoot")->FindComponents<MeshRenderer>();
    }
};

TEST_F(Guardians, AWallIsOpenAndNeedsFourPoints) {
    Create("square");
    // Four points take 4 * 12 = 48 bytes. Cutting one byte off leaves three whole points.
    Create("triangle", ConvertToByteString(kSquare).substr(0, 47));
    const auto walls = Walls();

    const MeshData& wall = walls.at(0)->SharedMesh->Data();
    // Each point gives a bottom and a top vertex, so vertex 5 is the top of point 2: (1, 0, 1)
    // raised by the height of 2.
    ASSERT_EQ(wall.Positions.size(), 8);
    EXPECT_EQ(wall.Positions[5], Vec3(1, 2, 1));
    EXPECT_EQ(wall.Uvs[7], Vec2(1, 1));
    // 18 indices are three segments of two triangles. Four points would need a fourth segment to
    // close the ring, and there is none.
    EXPECT_THAT(wall.Indices, ElementsAre(0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5, 4, 6, 5, 5, 6, 7));
    EXPECT_EQ(walls[0]->GetNode().FindComponent<LineRenderer>()->Points, kSquare);

    // With three points no mesh is built, but the guardian exists and its points can be read back.
    EXPECT_EQ(walls.at(1)->SharedMesh, nullptr);
    EXPECT_EQ(PointsOf("triangle"), std::vector(kSquare.begin(), kSquare.end() - 1));
    EXPECT_THAT(PointsOf("nobody"), IsEmpty());
}

TEST_F(Guardians, TakeSevenColoursInTurnAndThePlatformsIsRed) {
    // Request 3 asks for the platform's boundary, which creates it on first use; the other eight
    // each add a guardian, although the id repeats.
    for (int i = 0; i < 9; ++i) i == 3 ? void(PointsOf("")) : void(Create("g"));
    std::vector<Engine::Color> colors;
    for (const auto& wall : Walls()) colors.push_back(wall->SharedMaterial()->GetColor());
    EXPECT_EQ(colors.at(3), kRed);
    // Red does not use up a turn. The created guardians have indices 0 to 2 and 4 to 8, so the one
    // at 8 is the eighth and starts the seven colours again.
    EXPECT_EQ(colors.at(8), colors.at(0));
    for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(std::ranges::count(colors, colors[i]), 1) << i;
}

TEST_F(Guardians, ThePlatformsOwnIsRebuiltAndNeverDestroyed) {
    EXPECT_THAT(Ids(), IsEmpty());
    EXPECT_THAT(PointsOf(""), ElementsAre(kUp + kRight, kUp + kForward, kUp - kRight, kUp - kForward));
    // A client may use the platform's name. Its guardian is then listed with the suffix, and the
    // plain name keeps meaning the platform's boundary.
    Create(kNative);
    service->DefaultBoundary->Child(0).SetActive(false);
    // The points are gathered again on request, and the inactive corner no longer counts.
    EXPECT_EQ(PointsOf(kNative).size(), 3);
    EXPECT_THAT(Ids(), ElementsAre(kNative + " (generated)", kNative));

    for (const std::string& id : {kNative, std::string(), std::string("nobody")}) {
        EXPECT_EQ(controller.Status(&Stub::DestroyGuardian, "GuardianId: '" + id + "'"), grpc::CANCELLED) << id;
    }
    controller.Call(&Stub::ShowAllGuardians);
    controller.Call(&Stub::ClearGuardians);
    // Clearing removes the client's guardian and keeps the platform's wall, which is hidden
    // although all were shown just before.
    EXPECT_THAT(Ids(), ElementsAre(kNative));
    ASSERT_EQ(Walls().size(), 1);
    EXPECT_FALSE(Walls()[0]->IsEnabled());
}

TEST_F(Guardians, TheLastAdapterRegisteredForThePlatformNamesItsBoundary) {
    struct Stage : IBoundaryAdapter {
        std::string BoundaryName() const override { return "Stage"; }
        std::vector<Vec3> GetPoints() override { return kSquare; }
    };
    BoundaryAdapterFactory::Register<BoundaryAdapters::DefaultBoundaryAdapter>(PlatformType::PC);
    // The second registration for the same platform replaces the first, so both the points and the
    // listed name come from Stage.
    BoundaryAdapterFactory::Register<Stage>(PlatformType::PC);
    EXPECT_EQ(PointsOf(""), kSquare);
    EXPECT_THAT(Ids(), ElementsAre("Stage"));
}

TEST_F(Guardians, EveryShowHidesAgainAfterTheWholeSecondsOfTheTimeout) {
    Create("g");
    const Ref<MeshRenderer> wall = Walls().at(0);
    const auto isShownAfter = [&](double seconds) {
        scene.Step(seconds);
        // The outline and the wall must switch together, so each check compares them.
        EXPECT_EQ(wall->GetNode().FindComponent<LineRenderer>()->IsEnabled(), wall->IsEnabled());
        return wall->IsEnabled();
    };
    EXPECT_FALSE(isShownAfter(0));

    // Only whole seconds count, so 2.9 means 2. The shows at 0 and 1.5 each keep their own timer:
    // the first hides the wall at 2.0 despite the second show, and the second hides it at 3.5
    // despite ShowAllGuardians at 2.0.
    service->BoundaryToggleTimeout = 2.9f;
    controller.Call(&Stub::ShowGuardian, "GuardianId: 'g'");
    EXPECT_TRUE(isShownAfter(1.5));
    controller.Call(&Stub::ShowGuardian, "GuardianId: 'g'");
    EXPECT_FALSE(isShownAfter(0.5));
    controller.Call(&Stub::ShowAllGuardians);
    EXPECT_FALSE(isShownAfter(1.5));

    // A negative, NaN or huge timeout cannot be used as a number of seconds, and the wall then
    // stays until it is hidden by request.
    for (const float never : {-1.0f, NAN, 1e30f}) {
        service->BoundaryToggleTimeout = never;
        controller.Call(&Stub::ShowGuardian, "GuardianId: 'g'");
        EXPECT_TRUE(isShownAfter(3)) << never;
        controller.Call(&Stub::HideGuardian, "GuardianId: 'g'");
        EXPECT_FALSE(isShownAfter(0));
    }

    service->BoundaryToggleTimeout = 1;
    controller.Call(&Stub::ShowGuardian, "GuardianId: 'g'");
    // The wall is destroyed while its hide timer is running. When the timer is due after one
    // second, it must cope with the missing wall without logging a failure.
    controller.Call(&Stub::DestroyGuardian, "GuardianId: 'g'");
    scene.Step(1);
    EXPECT_FALSE(wall);
    EXPECT_THAT(served.Log.Failures(), IsEmpty());
}

TEST_F(Guardians, BadRequestsAndDestroyedNodesLeaveNothingBehind) {
    // Both requests are made before the loop starts: one with a NaN coordinate, the other with an
    // infinite height and no points.
    for (const grpc::Status& status :
         {Create("g", ConvertToByteString(std::array{0.0f, NAN, 0.0f})), Create("g", "", INFINITY)}) {
        EXPECT_EQ(status.error_code(), grpc::CANCELLED);
        EXPECT_EQ(status.error_message(), "");
    }
    // Only the first request fits this text, since the second has another height.
    EXPECT_EQ(served.Log.Count("failed to create new boundary: Id=g, Points=3, Height=2.\nError: "), 1);
    EXPECT_EQ(controller.Status(&Stub::ShowGuardian, "GuardianId: 'g'"), grpc::UNKNOWN);
    EXPECT_EQ(controller.Status(&Stub::HideGuardian), grpc::UNKNOWN);
    EXPECT_THAT(Walls(), IsEmpty());

    Create("lost");
    Create("kept");
    // "lost" was created first, so it is the wall at 0. HideAllGuardians has to pass over it, and
    // its id disappears from the list.
    Walls().at(0)->GetNode().DestroyImmediate();
    controller.Call(&Stub::HideAllGuardians);
    EXPECT_THAT(Ids(), ElementsAre("kept"));

    // Without its node the platform's boundary has no points, and the request still succeeds.
    service->DefaultBoundary->DestroyImmediate();
    EXPECT_THAT(PointsOf(""), IsEmpty());
}

}  // namespace
}  // namespace Kivra::Stage::SDK
