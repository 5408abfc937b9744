/*
 * Gives ObjectDetectionConsumer replies with markers and items and checks the nodes it keeps for
 * them. Marker() and Item() build the replies, which most tests hand straight to
 * OnObjectDetected(); the last one sends them through a test server and the client instead.
 * Positions in a reply are relative to the anchor, so with an anchor placed the expected world
 * values are turned and moved by it. Silence is measured in scene time, so the size of the steps
 * decides what is hidden or destroyed.
 */
#include <gmock/gmock.h>

#include "characters/detection/object_detection_consumer.h"
#include "engine/render/renderer.h"
#include "host/conversions/protocol_values.h"
#include "host/entry/service_container.h"
#include "host/entry/service_manager.h"
#include "host/values/named_colors.h"
#include "support/engine/near.h"
#include "support/peers/network_test.h"
#include "support/peers/test_vision_server.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using Reply = GRPC::Velmo::ObjectDetectionReply;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::Near;

// Adds to the reply it is given, so calls can be nested. The innermost call is made first, and its
// entry therefore comes first in the reply.
Reply Marker(const std::string& id, const Vec3& position, const std::string& type = "firebrick", Reply reply = {}) {
    auto& marker = *reply.add_markers();
    marker.set_id(id);
    marker.set_type(type);
    marker.set_radius(0.02f);
    *marker.mutable_position() = ToCore(position);
    return reply;
}

// Nests like Marker(). The yaw is in degrees about the up axis.
Reply Item(const std::string& id, const Vec3& position, float yaw = 0, Reply reply = {}) {
    auto& item = *reply.add_items();
    item.set_id(id);
    item.set_name("Wand");
    *item.mutable_position() = ToCore(position);
    *item.mutable_rotation() = ToCore(AngleAxis(yaw, kUp));
    return reply;
}

class Detections : public Testing::ConsumerTest {
protected:
    // Each tracked node is named by its id and lies below the consumer; the result is empty if
    // there is none.
    Ref<Node> Shown(std::string_view id) const { return Objects.GetNode().Find(id); }

    ObjectDetectionConsumer& Objects = Scene.CreateNode("Detections").AddComponent<ObjectDetectionConsumer>();
};

TEST_F(Detections, MarkersAreColouredSpheresAndObjectsAreCopiesOrCubesInTheAnchorsFrame) {
    PlaceAnchor({{10, 0, 0}, AngleAxis(90, kUp)});
    Objects.ModelLayer = Scene.DefineLayer("Props");
    Objects.MarkerMaterial = Material::Lit();
    Objects.OnObjectDetected(
        Item("cube", {0, 0, 1}, 30, Marker("red", {0, 1, 2}, "FireBrick", Marker("odd", kZero, "?"))));

    // The anchor's quarter turn sends forwards to the right: {0, 1, 2} becomes {2, 1, 0}, and the
    // anchor's place adds 10 to x.
    EXPECT_TRUE(Near(Shown("red")->Position(), {12, 1, 0}));
    EXPECT_TRUE(Near(Shown("red")->LocalScale(), Vec3(0.02f)));
    // Colour names are matched whatever their case.
    EXPECT_EQ(Shown("red")->GetComponent<Renderer>()->SharedMaterial()->GetColor(), Parse("firebrick"));
    EXPECT_TRUE(Shown("odd")->GetComponent<Renderer>()->SharedMaterial()->IsTransparent);
    // Each sphere colours a material of its own and leaves the shared one white.
    EXPECT_EQ(Objects.MarkerMaterial->GetColor(), kWhite);
    // Index 1, since the nested marker "odd" comes first.
    EXPECT_EQ(Objects.TrackedMarkers().at(1)->ToString(), "Marker:red@(12.0, 1.0, 0.0)");
    // The item's own 30 degrees plus the anchor's 90.
    EXPECT_TRUE(Near(Shown("cube")->Rotation(), AngleAxis(120, kUp)));
    EXPECT_TRUE(Near(Shown("cube")->LocalScale(), Vec3(0.1f)));

    Objects.Blueprints = {Scene.CreateBlueprint("Other"), Scene.CreateBlueprint("Wand")};
    Objects.Blueprints[1]->CreateChild("Tip");
    Objects.OnObjectDetected(Item("wand", kOne));
    // The layer has to reach the children of the copy as well as its root.
    EXPECT_EQ(Shown("wand/Tip")->Layer(), Objects.ModelLayer);
    // The cube is missing from the second reply but stays until it has been silent for long
    // enough.
    EXPECT_EQ(Objects.TrackedObjects().size(), 2u);
    EXPECT_EQ(Log.Count("Could not find blueprint named: Wand defaulting to a cube"), 1);
}

TEST_F(Detections, SmallChangesOfAnObjectAreDampedAndJumpsApplyAtOnce) {
    Objects.OnObjectDetected(Item("a", {1, 0, 0}));
    Objects.OnObjectDetected(Item("a", {1.02f, 0, 0}, 10));
    // A small change is applied by four fifths: 0.02 gives 0.016, and 10 degrees give 8.
    EXPECT_TRUE(Near(Shown("a")->Position(), {1.016f, 0, 0}));
    EXPECT_TRUE(Near(Shown("a")->Rotation(), AngleAxis(8, kUp)));
    // From what is shown, this is a jump of 0.05 and of 15 degrees, and it is applied whole.
    Objects.OnObjectDetected(Item("a", {1.066f, 0, 0}, 23));
    EXPECT_TRUE(Near(Shown("a")->Position(), {1.066f, 0, 0}));
    EXPECT_TRUE(Near(Shown("a")->Rotation(), AngleAxis(23, kUp)));
}

TEST_F(Detections, ABadEntryGetsALineAndTheOthersStillApply) {
    Reply reply = Marker("good", kOne, "red", Marker("wild", Vec3(NAN), "red", Marker("lost", kOne)));
    reply = Item("fine", kOne, 0, Item("unturned", kOne, 0, reply));
    // Entry 0 is the one nested deepest, so this spoils "lost", and the next line spoils
    // "unturned".
    reply.mutable_markers(0)->clear_position();
    reply.mutable_items(0)->clear_rotation();
    Objects.OnObjectDetected(reply);
    EXPECT_THAT(Log.Failures(),
                ElementsAre(HasSubstr("position of 'lost' is absent"), HasSubstr("position of 'wild' is not finite"),
                            HasSubstr("rotation of 'unturned' is absent")));
    EXPECT_TRUE(Shown("good") && Shown("fine"));
    // A bad entry must not leave an empty node behind.
    EXPECT_EQ(Objects.GetNode().ChildCount(), 2);
}

TEST_F(Detections, SilenceHidesThenDestroysUnlessPersonsAreKept) {
    Objects.OnObjectDetected(Marker("m", kOne));
    Scene.Step(0.25);
    EXPECT_TRUE(Shown("m")->IsActive());
    // Now 0.26 s of silence; at exactly 0.25 s the marker was still shown.
    Scene.Step(0.01);
    EXPECT_FALSE(Shown("m")->IsActive());

    Objects.OnObjectDetected(Marker("m", kOne));
    Consumer.DestroyInactivePersons = false;
    // While persons are kept, even this long silence does not hide the marker. It still counts, so
    // the next step destroys it once they are no longer kept.
    Scene.Step(2);
    EXPECT_TRUE(Shown("m")->IsActive());
    Consumer.DestroyInactivePersons = true;
    Scene.Step();
    EXPECT_FALSE(Shown("m"));

    // Destroyed by silence or from outside, the next report makes it again.
    Objects.OnObjectDetected(Marker("m", kOne));
    Shown("m")->DestroyImmediate();
    Objects.OnObjectDetected(Marker("m", kOne));
    Scene.Step();
    // The entry whose node was destroyed from outside must be replaced, not kept beside the new
    // one.
    EXPECT_EQ(Objects.TrackedMarkers().size(), 1u);
}

TEST_F(Detections, ItFollowsTheVisionServerAndTeachesItObjectsAboutTheirMean) {
    Objects.RemoveTrackedObject("Bar");
    EXPECT_THAT(Log.Failures(),
                ElementsAre("Failed in ObjectDetectionConsumer.RemoveTrackedObject. Object Detection Client is null."));

    Testing::TestVisionServer velmo;
    const auto stepUntil = [&](const std::function<bool()>& done) {
        // Steps of zero length let messages through without adding to the silence, so the markers
        // cannot vanish while the test waits.
        return Testing::Eventually([&] { return Scene.Step(0), done(); });
    };
    PlaceAnchor({{10, 0, 0}, AngleAxis(90, kUp)});
    Scene.CreateNode("Host").AddComponent<ServiceManager>();
    Scene.Step();
    ObjectDetectionClient& client = ServiceManager::Server()->ObjectDetectionClient();
    client.Connect("127.0.0.1", velmo.Port());
    ASSERT_TRUE(stepUntil([&] { return velmo.Detections.OpenCalls() == 1; }));
    velmo.Detections.Send(Marker("b", {3, 0, 0}, "blue", Marker("a", {1, 0, 0}, "red")));
    ASSERT_TRUE(stepUntil([&] { return Objects.TrackedMarkers().size() == 2; }));

    // The object is defined by its markers as they are now, so both have to be tracked before this
    // call.
    Objects.AddTrackedObject("Bar", Objects.TrackedMarkers());
    Objects.RemoveTrackedObject("Old");
    ASSERT_TRUE(stepUntil([&] { return velmo.TrackedItems.Count() == 1 && velmo.UntrackedItems.Count() == 1; }));
    const auto bar = velmo.TrackedItems.All()[0];
    ASSERT_EQ(bar.markers_size(), 2);
    EXPECT_EQ(bar.markers(1).type(), "blue");
    // The mean of x = 1 and x = 3 is 2, which leaves -1 and 1. The anchor's turn is undone too, or
    // the offsets would lie along z.
    EXPECT_TRUE(Near(ToStage(bar.markers(0).position()), {-1, 0, 0}));
    EXPECT_TRUE(Near(ToStage(bar.markers(1).position()), {1, 0, 0}));

    Objects.SetEnabled(false);
    Objects.SetEnabled(true);
    Scene.Step();
    client.OnObjectDetected().Raise(Marker("late", kOne));
    // Having been disabled once, the consumer takes no more reports from this client, even when
    // enabled again.
    EXPECT_FALSE(Shown("late"));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
