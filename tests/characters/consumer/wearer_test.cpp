// The wearer and the up-link, with the real host and a vision server on a socket.

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "characters/consumer/custom_hands_adapter.h"
#include "characters/consumer/hands_adapter_extensions.h"
#include "engine/render/camera.h"
#include "host/conversions/protocol_values.h"
#include "host/entry/service_container.h"
#include "host/entry/service_manager.h"
#include "host/platform/controller_adapter.h"
#include "host/values/byte_images.h"
#include "support/engine/near.h"
#include "support/peers/test_registry.h"
#include "support/peers/test_vision_server.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using Components::CustomHandsAdapter;
using Testing::FrameOf;
using Testing::Near;
using Testing::Standing;

const Mat4 kLeftController = Trs({0.5f, 1, 2}, FromEuler({10, 20, 30}));

// Reports a detected left controller at a fixed pose and a default right one, so the test can tell
// a present controller from an absent one.
class OneController final : public IControllerAdapter {
public:
    std::string SourceDevice() const override { return "Test"; }
    ControllerInfo LeftControllerInfo() const override {
        return {ControllerType::LeftController, true, kLeftController, true};
    }
    ControllerInfo RightControllerInfo() const override { return {}; }
};

/// Reports what the test puts in.
class ScriptedHands final : public IHandsAdapter {
public:
    std::string SourceDevice() const override { return "Test"; }
    std::span<const HandJointInfo> GetRightJointInfos() override { return Right; }
    std::span<const HandJointInfo> GetLeftJointInfos() override { return Left; }

    // The getters return views of these vectors, so a span taken earlier must not be used after
    // the test assigns a new hand.
    std::vector<HandJointInfo> Left;
    std::vector<HandJointInfo> Right;
};

// Curls the fingers of both hands and returns the one that belongs to the given wrist. Every joint
// gets the same rotation, so only the positions show the curl.
std::vector<HandJointInfo> Fist(int wrist, float confidence) {
    App::HumanPose pose;
    pose.LeftArm.Hand.Curl.fill(1);
    pose.RightArm.Hand.Curl.fill(1);
    std::vector<HandJointInfo> hand;
    for (const Vec3& position : App::TrackedHandOf(App::JointsOf(pose), wrist)) {
        hand.push_back({.Confidence = confidence, .Position = position, .Rotation = FromEuler({0, 45, 0})});
    }
    return hand;
}

/// The degrees between the middle bone of the index finger and that of `tracked`.
float IndexFingerError(const FingerJoints& bones, const std::vector<HandJointInfo>& tracked) {
    // The next joint of the finger follows directly in the order of HandJointType, so from and
    // from + 1 are the two ends of one bone in both lists.
    const std::size_t from = IndexOf(HandJointType::IndexIntermediate);
    return Angle(bones[from + 1]->Position() - bones[from]->Position(),
                 tracked[from + 1].Position - tracked[from].Position);
}

// The message holds the matrix row by row while glm stores columns, hence the transpose. If the
// bytes are empty, at(0) throws instead of reading past the end.
Mat4 FromRows(const std::string& bytes) {
    EXPECT_EQ(bytes.size(), sizeof(Mat4));
    return glm::transpose(ConvertToArray<Mat4>(bytes).at(0));
}

class WearerTest : public Testing::ConsumerTest {
protected:
    // The adapters must be registered and the platform chosen before the first step, in which the
    // host starts up. Persons are kept through long silences, because waiting for the server can
    // take many steps without a frame.
    WearerTest() {
        HandsAdapterFactory::Register<ScriptedHands>(kHeadset);
        ControllerAdapterFactory::Register<OneController>(kHeadset);
        Host.Platform = kHeadset;
        Consumer.DestroyInactivePersons = false;
        Scene.Step();
    }

    // Throws std::bad_cast if the factory gives out another kind of adapter, so a wrong set-up
    // ends the test at once.
    static ScriptedHands& Hands() { return dynamic_cast<ScriptedHands&>(*HandsAdapterFactory::GetAdapter()); }

    /// Shows that frame, and puts the camera into its person's head.
    Person& Wear(const Skeleton& frame) {
        // The head's position is known only after the frame has been shown. The step after moving
        // the camera lets the consumer pick the wearer.
        Person& person = Show(frame);
        Eyes.SetPosition(person.HeadJoint()->Position());
        Scene.Step();
        return person;
    }

    std::string Wearer() {
        Scene.Step();
        return Consumer.ActivePerson() ? Consumer.ActivePerson()->Id() : "nobody";
    }

    // The server answers in real time, not in engine time, so this keeps stepping and sleeping
    // until the condition holds or 60 seconds have passed. The condition runs many times and once
    // more at the end, so it must bear repetition.
    bool StepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            Scene.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }

    static constexpr PlatformType kHeadset = PlatformType::HtcVive;

    Testing::TestRegistry Registry;
    Testing::TestVisionServer Velmo;
    ServiceManager& Host = Consumer.GetNode().AddComponent<ServiceManager>();
    // Host and Eyes are only references; the objects belong to the scene of the base class. The
    // camera starts 50 units up, out of reach of every head, so nobody is the wearer until a test
    // moves it.
    Node& Eyes = CreateMainCamera(Scene, {0, 50, 0}).GetNode();
};

TEST_F(WearerTest, TheWearerIsTheNearestHeadWithinReach) {
    EXPECT_EQ(Log.Count("SkeletonConsumer: enabling SendActivePersonHands"), 1);
    int changes = 0;
    Consumer.OnActivePersonChanged.Add([&] { ++changes; });
    // Counts in hundreds, so that one sum shows both events: a missing call of either would change
    // its own digits.
    Consumer.OnActiveSkeletonChanged.Add([&] { changes += 100; });
    const Person& left = Show(FrameOf(Standing(), "left"));
    Show(FrameOf(Standing({0.54f, 0, 0}), "right"));
    const Vec3 head = left.HeadJoint()->Position();

    // The heads are 0.54 apart. At 0.25 the left one is nearer (0.25 against 0.29), and at 0.29
    // the right one is. On the far side only the left is near, and the reach of 0.3 decides
    // between -0.301 and -0.299.
    const std::pair<float, const char*> cases[] = {
        {0.25f, "left"}, {0.29f, "right"}, {-0.301f, "nobody"}, {-0.299f, "left"}};
    for (const auto& [x, expected] : cases) {
        Eyes.SetPosition(head + kRight * x);
        EXPECT_EQ(Wearer(), expected) << x;
    }
    EXPECT_EQ(Consumer.ActiveSkeleton(), left.Model());
    // The wearer goes from nobody to left, right, nobody and left again. That makes four changes,
    // each adding 1 + 100.
    EXPECT_EQ(changes, 404);
    EXPECT_EQ(Log.Count("SkeletonConsumer: Active Person changed from right to null"), 1);

    Host.IsDedicatedGameServer = true;
    EXPECT_EQ(Wearer(), "nobody");
    // Cleared again so that the platform alone decides the next case.
    Host.IsDedicatedGameServer = false;
    Host.Platform = PlatformType::PC;
    EXPECT_EQ(Wearer(), "nobody");
}

TEST_F(WearerTest, TheWearersHeadAndHandsComeFromThisDeviceAndNotFromTheFrame) {
    Skeleton frame = FrameOf(Standing());
    frame.HasHeadLocalRotation = true;
    frame.HeadLocalRotation = ToCore(FromEuler({0, -60, 0}));
    Eyes.SetRotation(FromEuler({15, 40, 0}));
    // Confidence 0.1 is just enough for a hand to be used and 0.09 is not, so the left fingers
    // follow the fist while the right ones stay more than 10 degrees off.
    Hands().Left = Fist(Joints::LeftWrist, 0.1f);
    Hands().Right = Fist(Joints::RightWrist, 0.09f);
    const Person& wearer = Wear(frame);
    Scene.Step();

    EXPECT_TRUE(Near(wearer.GetHeadRotation(), Eyes.Rotation()));
    EXPECT_LT(IndexFingerError(wearer.LeftWristJointDFS(), Hands().Left), 0.1f);
    EXPECT_GT(IndexFingerError(wearer.RightWristJointDFS(), Hands().Right), 10);

    Consumer.HandAutoScaleMode = HandAutoScaleMode::NonUniform;
    Scene.Step();
    const float asTracked = wearer.LeftWristJoint()->LocalScale().x;
    Consumer.IsAutoScaleHands = false;
    Consumer.HandsScaleFactor = 2;
    Scene.Step();
    Scene.Step();
    // The expected scale is twice the one read before automatic scaling was switched off.
    EXPECT_NEAR(wearer.LeftWristJoint()->LocalScale().x, 2 * asTracked, 1e-3f);
}

TEST_F(WearerTest, TheVisionServerReceivesHandsHeadAndControllersRelativeToTheAnchor) {
    Registry.Add(Velmo.Descriptor());
    ASSERT_TRUE(StepUntil([&] { return Velmo.Skeletons.OpenCalls() == 1 && Velmo.Controllers.Count() > 0; }));
    const auto idle = Velmo.Controllers.All().back();
    // Without a wearer the id is "-1" and both controllers are sent as empty messages, even though
    // the device reports a left one. No hands are sent at all.
    EXPECT_EQ(idle.skeletonid(), "-1");
    EXPECT_TRUE(idle.has_leftcontroller() && idle.has_rightcontroller());
    EXPECT_EQ(idle.leftcontroller().ByteSizeLong() + idle.rightcontroller().ByteSizeLong(), 0u);
    EXPECT_EQ(Velmo.Hands.Count(), 0u);

    // The anchor is moved and turned, so a value sent in world space cannot pass for one relative
    // to the anchor.
    const Node& anchor = PlaceAnchor({{2, 0.3f, -4}, FromEuler({0, 110, 0})});
    GRPC::Velmo::SkeletonReply reply;
    reply.set_id("me");
    reply.set_positions(ConvertToByteString(Standing()));
    Velmo.Skeletons.Send(reply);
    ASSERT_TRUE(StepUntil([&] { return !Ids().empty(); }));
    Hands().Left = Fist(Joints::LeftWrist, 1);
    Hands().Right = Fist(Joints::RightWrist, 1);
    Eyes.SetRotation(FromEuler({15, 40, 0}));
    Wear(Skeleton(reply));
    ASSERT_TRUE(StepUntil([&] { return Velmo.Hands.Count() > 0; }));
    EXPECT_EQ(Velmo.Hands.All()[0].characterblueprint(), "");

    // Choosing a character resets the wearer, and marks the messages that follow.
    const std::string choice = Consumer.CharacterBlueprints[1]->GetNode().Name();
    ASSERT_TRUE(Consumer.SetActiveCharacter(choice));
    EXPECT_EQ(Wearer(), "nobody");
    // The choice has ended the earlier person, so the reference must be taken anew from this call.
    const Person& wearer = Wear(Skeleton(reply));
    GRPC::Velmo::HandsInfoRequest sent;
    const auto indexFinger = [&] { return wearer.LeftWristJointDFS()[7]->LocalRotation(); };
    // Messages sent before the choice may still be the latest, so this waits for one that names
    // the new character and matches the solved finger.
    ASSERT_TRUE(StepUntil([&] {
        // The first message of a new wearer precedes the first solve of the hands.
        sent = Velmo.Hands.All().back();
        return sent.characterblueprint() == choice &&
               Near(ConvertToArray<Quat>(sent.lefthandrotation()).at(7), indexFinger());
    }));

    EXPECT_EQ(sent.skeletonid(), "me");
    EXPECT_EQ(sent.deviceid(), ServiceManager::Server()->DeviceId());
    EXPECT_TRUE(Near(anchor.Rotation() * ToStage(sent.headlocalrotation()), Eyes.Rotation()));
    // Compares one sent hand with the bones of the wearer. Of the 23 joints, the wrist's rotation
    // is relative to the anchor and the others are relative to their parent bone, while all
    // positions are relative to the anchor. A failed ASSERT leaves only this lambda, not the test.
    const auto expectHand = [&](const FingerJoints& bones, const Core::Vector3& wrist, const std::string& rotationBytes,
                                const std::string& positionBytes) {
        // Each rotation takes four floats in the order x, y, z, w and each position three, which
        // makes 368 and 276 bytes.
        ASSERT_EQ(rotationBytes.size(), 23u * 16);
        ASSERT_EQ(positionBytes.size(), 23u * 12);
        const auto floats = ConvertToArray<float>(rotationBytes);
        const auto positions = ConvertToArray<Vec3>(positionBytes);
        EXPECT_EQ(ToStage(wrist), positions[0]);
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const Quat rotation = QuatFromXyzw(floats[4 * i], floats[4 * i + 1], floats[4 * i + 2], floats[4 * i + 3]);
            EXPECT_TRUE(i == 0 ? Near(anchor.Rotation() * rotation, bones[i]->Rotation(), 0.05f)
                               : Near(rotation, bones[i]->LocalRotation(), 0.05f))
                << i;
            EXPECT_TRUE(Near(anchor.TransformPoint(positions[i]), bones[i]->Position())) << i;
        }
    };
    expectHand(wearer.LeftWristJointDFS(), sent.leftwristposition(), sent.lefthandrotation(), sent.lefthandpositions());
    expectHand(wearer.RightWristJointDFS(), sent.rightwristposition(), sent.righthandrotation(),
               sent.righthandpositions());

    GRPC::Velmo::MultiControllerInfoRequest controllers;
    // The condition also stores the latest message, so controllers holds the matching one when the
    // wait ends.
    ASSERT_TRUE(StepUntil([&] { return (controllers = Velmo.Controllers.All().back()).skeletonid() == "me"; }));
    const auto& left = controllers.leftcontroller();
    EXPECT_TRUE(left.isdetected());
    EXPECT_FALSE(controllers.rightcontroller().isdetected());
    EXPECT_EQ(left.buttons_size(), 0);
    EXPECT_TRUE(Near(FromRows(left.localtoworldlh()), kLeftController));
    // Both matrices describe the same pose: one gives it in the world directly, the other only
    // after the anchor is applied.
    EXPECT_TRUE(Near(anchor.LocalToWorld() * FromRows(left.localtoanchorlh()), kLeftController));
    EXPECT_THAT(Log.Failures(), testing::IsEmpty());
}

TEST_F(WearerTest, ModelledHandsFollowTheWearerOrTheDeviceAndCanStandInForTracking) {
    const auto fist = Fist(Joints::LeftWrist, 1);
    Node& model = Scene.CreateBlueprint("Hands");
    CustomHandsAdapter::HandMapping& hand = model.AddComponent<CustomHandsAdapter>().LeftHand;
    hand.Wrist = model.CreateChild("Wrist", fist[0].Position);
    auto tracked = fist.begin();
    // Steps to the next tracked joint before using it, so the first call gives joint 1, as joint 0
    // is the wrist. Each node hangs from the wrist directly, at its offset from it.
    const auto next = [&] {
        return Ref<Node>(hand.Wrist->CreateChild("Joint", (++tracked)->Position - fist[0].Position));
    };
    // Braced lists are evaluated from left to right, which keeps the calls in joint order. The
    // fingers take 5 + 4 + 4 + 4 + 5 = 22 joints, and the wrist makes 23.
    hand.Thumb = {next(), next(), next(), next(), next()};
    for (auto* finger : {&hand.Index, &hand.Middle, &hand.Ring}) *finger = {next(), next(), next(), next()};
    hand.Pinky = {next(), next(), next(), next(), next()};
    CustomHandsAdapter& adapter = *Scene.Instantiate(model).GetComponent<CustomHandsAdapter>();

    const auto reported = adapter.GetLeftJointInfos();
    for (const HandJointType type : HandJointTypes::GetTypes()) {
        EXPECT_TRUE(Near(GetJointPosition(reported, type), GetJointPosition(fist, type)));
    }
    EXPECT_TRUE(adapter.GetRightJointInfos().empty());

    Consumer.SetHandsAdapterOverride(adapter);
    adapter.WristTrackingMode = CustomHandsAdapter::WristTrackingModeType::TrackDeviceAdapter;
    // The person stands at x = 3, away from where the modelled hand was built, so a wrist that did
    // not follow would be noticed. The device reports no hand yet, so the wearer's own wrist is
    // the one to follow.
    const Person& wearer = Wear(FrameOf(Standing({3, 0, 0})));
    Scene.Step();
    EXPECT_LT(IndexFingerError(wearer.LeftWristJointDFS(), fist), 0.1f);
    EXPECT_TRUE(Near(adapter.GetLeftJointInfos()[0].Position, wearer.LeftWristJoint()->Position()));

    // Once the device reports a hand with enough confidence, its wrist takes over. A right fist is
    // used here to give a position unlike the one before.
    Hands().Left = Fist(Joints::RightWrist, 0.11f);
    Scene.Step();
    EXPECT_TRUE(Near(adapter.GetLeftJointInfos()[0].Position, Hands().Left[0].Position));
    EXPECT_TRUE(Near(adapter.GetLeftJointInfos()[0].Rotation, Hands().Left[0].Rotation));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
