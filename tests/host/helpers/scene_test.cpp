/*
 * Exercises the scene helpers on a small Root, Body, Head chain: singletons, world matrices,
 * paths, searches, member access by name, source-stamped logging and hand bones. The fixture
 * builds the chain afresh for each test, and the tests add components or nodes to it. Destruction
 * is checked after a scene step. The last tests need no scene and compare joint confidence, Euler
 * conversions and angle wrapping with values worked out by hand.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "host/dispatch/speed_test.h"
#include "host/hands/hand_bones.h"
#include "host/scene/component_extensions.h"
#include "host/scene/euler_angles.h"
#include "host/scene/singleton.h"
#include "host/scene/source_log.h"
#include "host/scene/transform_extensions.h"
#include "host/values/object_fields.h"
#include "support/engine/log_capture.h"
#include "support/engine/near.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::MatchesRegex;

// Offers "Watts" both as a field and as a getter returning -1, so the value read tells which one
// was used. "Model" has a getter alone and cannot be set.
struct Lamp : Singleton<Lamp> {
    static void Describe(Members& members) {
        members.Field("Watts", &Lamp::Watts);
        members.Add<Lamp>("Watts", [](const Lamp&) { return -1; });
        members.Add<Lamp>("Model", [](const Lamp&) { return std::string("Arc"); });
    }

    int Watts = 40;
};

class SceneHelpers : public testing::Test {
protected:
    LogCapture log;
    Scene scene;
    Node& root = scene.CreateNode("Root");
    Node& body = root.CreateChild("Body", {0, 1, 0});
    Node& head = body.CreateChild("Head", {0, 1, 0});
};

TEST_F(SceneHelpers, TheLastSingletonWinsUntilItIsDestroyed) {
    root.AddComponent<Lamp>();
    Lamp& last = EnsureComponent<Lamp>(head);
    // Passing a component searches its own node, so the Lamp already there is returned and no
    // third one is made.
    EXPECT_EQ(&EnsureComponent<Lamp>(last), &last);
    EXPECT_EQ(Lamp::Instance(), &last);

    DestroyComponents<Lamp>(last);
    scene.Step();
    // The first Lamp still sits on the root, but the instance does not go back to it once the last
    // one is gone.
    EXPECT_FALSE(Lamp::Instance());
}

TEST_F(SceneHelpers, AWorldMatrixIsReachedThroughAnyParent) {
    // The scale and quarter turn give head a parent that is not the identity, so a world matrix
    // stored unchanged as the local one would fail the checks.
    body.SetLocalScale(Vec3(2));
    body.SetLocalRotation(AngleAxis(90, kUp));
    const Quat turn = FromEuler({10, 20, 30});
    SetLocalToWorld(head, Trs({4, 5, 6}, turn, {1, 2, 3}));
    EXPECT_TRUE(Near(head.Position(), Vec3(4, 5, 6)));
    EXPECT_TRUE(Near(head.Rotation(), turn));
    // The wanted world scale (1, 2, 3) divided by the body's 2 gives (0.5, 1, 1.5).
    EXPECT_TRUE(Near(Decompose(localToParentMatrix(head)).Scale, Vec3(0.5, 1, 1.5)));

    // After the reset a point passes through unchanged, although the body above keeps its scale
    // and turn.
    Reset(head);
    EXPECT_TRUE(Near(TransformPoints(head, std::array{Vec3(1, 2, 3)}).at(0), Vec3(1, 2, 3)));
}

TEST_F(SceneHelpers, PathsStopBelowTheTopLevel) {
    EXPECT_EQ(GetFullPath(head), "/Root/Body/Head");
    // The ancestor's own name is left out but the leading slash stays. A node that does not lie
    // below the given ancestor is refused.
    EXPECT_EQ(GetRelativePath(head, root), "/Body/Head");
    EXPECT_THROW(GetRelativePath(body, head), std::invalid_argument);
}

TEST_F(SceneHelpers, SearchesAndWalks) {
    // Created after Body, yet found before the Head inside it, so a shallower match wins over an
    // earlier branch. A name with a slash is followed as a path, and the starting node itself is
    // no match.
    Node& nearer = root.CreateChild("Head", {5, 0, 0});
    EXPECT_EQ(FindDeepChild(root, "Head"), &nearer);
    EXPECT_EQ(FindDeepChild(root, "Body/Head"), &head);
    EXPECT_FALSE(FindDeepChild(root, "Root"));

    head.SetActive(false);
    EXPECT_THAT(GetChildTransformsAsPoints(root), ElementsAre(Vec3(0, 1, 0), Vec3(5, 0, 0)));

    const int layer = scene.DefineLayer("People");
    // The true flag carries the layer down two levels to head, which is inactive by now.
    SetLayer(root, "People", true);
    EXPECT_EQ(head.Layer(), layer);

    DestroyChildren(root);
    scene.Step();
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST_F(SceneHelpers, FieldsWinOverPropertiesAndWhatCannotBeSetIsAWarning) {
    Lamp& lamp = head.AddComponent<Lamp>();
    ObjectFieldExtensions::SetValue(lamp, "Watts", 60);
    EXPECT_EQ(ObjectFieldExtensions::GetValue<int>(lamp, "Watts"), 60);
    EXPECT_EQ(ObjectFieldExtensions::GetValue<int>(lamp, "Volts"), std::nullopt);
    // A missing member gives an empty result, but a member of another type throws.
    EXPECT_THROW(ObjectFieldExtensions::GetValue<int>(lamp, "Model"), std::bad_variant_access);

    ObjectFieldExtensions::SetValue(lamp, "Model", 5);
    EXPECT_THAT(log.Lines(), ElementsAre("failed to set field: owner=Lamp, field=Model, value=5"));
}

TEST_F(SceneHelpers, LinesNameTheirSourceAndLapsKeepTheirPlace) {
    // This line and the next must stay adjacent: the next takes the logged line number as its own
    // minus one, so anything put between them breaks the expected text.
    LogError(head.AddComponent<Lamp>(), "blown");
    const int line = __LINE__ - 1;
    SpeedTest laps;
    // The repeated "a" updates its first entry, so the printout has two laps in the order a, b.
    for (const char* key : {"a", "b", "a"}) laps.Lap(key);
    laps.Print();
    EXPECT_THAT(log.Lines(), ElementsAre(fmt::format("scene_test.TestBody[{}]. Head - Message: blown", line),
                                         MatchesRegex("a: [0-9,]+\\.00, b: [0-9,]+\\.00")));
}

TEST_F(SceneHelpers, HandJointsFindTheirBonesPalmsAndTips) {
    auto& map = root.AddComponent<HumanoidBoneMap>();
    Node& hand = body.CreateChild("RightHand");
    // Each finger becomes one chain from palm to end. The palm nodes carry no "Right" prefix,
    // unlike the nodes below them.
    for (const std::string finger : {"Thumb", "Index", "Middle", "Ring", "Little"}) {
        Node* bone = &hand.CreateChild(finger + "Palm");
        for (const char* part : {"Proximal", "Intermediate", "Distal", "End"}) {
            bone = &bone->CreateChild("Right" + finger + part);
        }
    }
    map.MapByName();

    const FingerJoints all = GetQuestRightFingerJoints(map);
    // The thumb fills 1 to 5 and the little finger 18 to 22, each with its palm, while the ring
    // finger has only the four places from 14 to 17. In the shorter list below, the little palm
    // moves from 18 to 13.
    const std::pair<int, std::string> expected[] = {
        {0, "RightHand"},          {1, "ThumbPalm"},   {3, "RightThumbIntermediate"}, {5, "RightThumbEnd"},
        {14, "RightRingProximal"}, {18, "LittlePalm"}, {22, "RightLittleEnd"}};
    for (const auto& [index, name] : expected) EXPECT_EQ(all[index]->Name(), name);
    const HandJoints some = GetHandJoints(map, HandType::RightHand);
    EXPECT_EQ(some[3]->Name(), "RightThumbDistal");
    EXPECT_EQ(some[13]->Name(), "LittlePalm");

    // Only right-hand nodes were built, so the left side has no bones to return.
    EXPECT_THROW(GetQuestLeftFingerJoints(map), NullReferenceError);
    EXPECT_THROW(ToRightHumanBodyBones(HandJointType::LittleTip), std::out_of_range);
    EXPECT_THROW(ToRightHumanBodyBones(static_cast<HandJointType>(-1)), std::out_of_range);
}

TEST(HandJoints, TheWristDecidesWhetherAHandIsConfident) {
    // The first entry is the wrist. Its 0.5 meets a limit of 0.5, and then the second position is
    // returned too although its own confidence was not set. At 0.6 the whole hand is dropped, and
    // an empty hand fails even a limit of 0.
    const std::vector<HandJointInfo> hand{{.Confidence = 0.5f}, {.Position = kOne}};
    EXPECT_THAT(GetConfidentPositions(hand, 0.5f), ElementsAre(kZero, kOne));
    EXPECT_THAT(GetConfidentPositions(hand, 0.6f), ElementsAre());
    EXPECT_FALSE(HasConfidentPositions({}, 0));
}

TEST(EulerAngles, EachConventionHasItsClosedForm) {
    const Vec3 e(25, -70, 140);
    const Vec3 c = glm::cos(glm::radians(e) / 2.0f);
    const Vec3 s = glm::sin(glm::radians(e) / 2.0f);
    // Each name lists the factors for x, y and z in turn, s for the sine and c for the cosine of
    // the half angle. The conventions below differ only in how these eight products are paired and
    // signed.
    const float sss = s.x * s.y * s.z, ssc = s.x * s.y * c.z, scs = s.x * c.y * s.z, scc = s.x * c.y * c.z;
    const float css = c.x * s.y * s.z, csc = c.x * s.y * c.z, ccs = c.x * c.y * s.z, ccc = c.x * c.y * c.z;

    EXPECT_TRUE(NearlyEqual(EulerToQuaternion(e), QuatFromXyzw(ssc + ccs, scc + css, csc - scs, ccc - sss)));
    EXPECT_TRUE(NearlyEqual(EulerToQuaternion2(e), QuatFromXyzw(css + scc, csc - scs, ccs - ssc, sss + ccc)));
    EXPECT_TRUE(NearlyEqual(ToQuaternion(e), QuatFromXyzw(ccs - ssc, csc + scs, scc - css, ccc + sss)));
    EXPECT_TRUE(Near(BvhToStageRotation(e, AxisOrder::YXZ), FromEuler(-e)));
    // The cast value 6 matches no axis order and yields no rotation instead of an exception.
    EXPECT_EQ(BvhToStageRotation(e, static_cast<AxisOrder>(6)), kNoRotation);
}

TEST(EulerAngles, FiltersWrapAndUnwrap) {
    // The range is open at -180 and closed at 180: 190 - 360 = -170, -180 becomes 180, and 540 -
    // 360 = 180.
    EXPECT_EQ(EulerFilter(Vec3(190, -180, 540)), Vec3(-170, 180, 180));
    // Neighbouring floats near 1e30 lie much further apart than 360, so wrapping by repeated
    // subtraction would not end.
    EXPECT_LE(std::abs(EulerFilter(1e30f)), 180);
    // The second argument is the reference to stay near: 350 becomes -10, 20 away from 10, and
    // -170 becomes 190, 20 away from 170. A difference of exactly 180 is left alone.
    EXPECT_EQ(EulerFilter(Vec3(350, 180, -170), Vec3(10, 0, 170)), Vec3(-10, 180, 190));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
