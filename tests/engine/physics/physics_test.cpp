/*
 * Steps small scenes and compares where bodies end up and which contacts their listeners hear of.
 * Make puts a collider on a new node, Listen adds an Ear beside it, and Step advances the scene in
 * fixed steps. The Ear turns a notice into text such as "enter ball", which a test empties with
 * Take or leaves to gather. Twenty-five steps are half a second, and the expected falls and
 * distances rely on that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision_listener.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Ear : Component, ICollisionListener {
    void OnTriggerEnter(Collider& other) override { Hear("enter ", other); }
    void OnTriggerExit(Collider& other) override { Hear("exit ", other); }
    void OnCollisionEnter(Collider& other) override { Hear("hit ", other); }
    void OnCollisionExit(Collider& other) override { Hear("leave ", other); }

    void Hear(const std::string& what, Collider& other) {
        // Noted before React runs, because React may throw or destroy the other collider, and the
        // name would be lost.
        Heard.push_back(what + other.GetNode().Name());
        if (React) React(other);
    }
    std::vector<std::string> Take() { return std::exchange(Heard, {}); }

    std::vector<std::string> Heard;
    std::function<void(Collider&)> React;
};

struct PhysicsTest : testing::Test {
    template <class Shape>
    Shape& Make(std::string name, const Vec3& position, bool isTrigger = false) {
        auto& collider = scene.CreateNode(std::move(name), position).AddComponent<Shape>();
        collider.IsTrigger = isTrigger;
        return collider;
    }
    /// Paper thin, with its top at height 0.
    Node& MakeFloor() {
        auto& floor = Make<BoxCollider>("floor", kZero);
        floor.Size = {20, 0, 20};
        return floor.GetNode();
    }
    static Ear& Listen(Collider& collider) { return collider.GetNode().AddComponent<Ear>(); }
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) scene.Step(kFixedStep);
    }

    Scene scene;
};

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnceEachInTheStepTheyHappen) {
    Step();
    EXPECT_EQ(scene.FindSystem<PhysicsSystem>(), nullptr);

    Ear& ear = Listen(Make<SphereCollider>("zone", kZero, true));
    auto& ball = Make<SphereCollider>("ball", kZero);
    std::vector<std::string> heard;
    for (int step = 0; step < 8; ++step) {
        // The bounding boxes overlap from step 1 to step 7; the spheres only from 2 to 6.
        ball.GetNode().SetPosition(Vec3(1, 1, 0) * (0.3f * static_cast<float>(step - 4)));
        Step();
        for (const std::string& notice : ear.Take()) heard.push_back(notice + std::to_string(step));
    }
    // At step 2 the centres are 0.6 * sqrt(2) = 0.85 apart, less than the two radii of 0.5
    // together; at step 7 they are 1.27 apart.
    EXPECT_THAT(heard, ElementsAre("enter ball2", "exit ball7"));
}

TEST_F(PhysicsTest, ShapesFollowTurnedAndScaledParents) {
    // The parent lays the child's y along the world's x and stretches it threefold; z is mirrored and doubled.
    Node& parent = scene.CreateNode("parent", {10, 0, 0});
    parent.SetLocalRotation(AngleAxis(-90, kForward));
    parent.SetLocalScale({1, 3, -2});
    auto& box = parent.CreateChild("box").AddComponent<BoxCollider>();
    // The centre lands at x = 10 + 3 * 1 = 13, and the half sizes become 1.5, 0.5 and 1 along the
    // world's axes, so the right face is at 14.5.
    box.Center = {0, 1, 0};
    auto& sphere = parent.CreateChild("sphere", {0, 0, 10}).AddComponent<SphereCollider>();
    // A sphere stays round and takes the largest scale: radius 1 * 3 = 3.
    sphere.Radius = 1;
    auto& capsule = parent.CreateChild("capsule", {0, 0, -10}).AddComponent<CapsuleCollider>();
    // The radius takes the larger scale across the axis, 0.25 * 2 = 0.5, while the length along
    // the axis grows threefold and reaches 3 from the centre.
    capsule.Radius = 0.25f;

    auto& probe = Make<SphereCollider>("probe", kZero, true);
    probe.Radius = 0.01f;
    Ear& ear = Listen(probe);
    const struct {
        std::string Name;
        Vec3 Surface;
        Vec3 Outward;
    } cases[] = {{"box", {14.5f, 0, 0}, kRight},
                 {"box", {13, 0.5f, 0}, kUp},
                 {"box", {13, 0, 1}, kForward},
                 {"sphere", {10, 3, -20}, kUp},
                 {"capsule", {7, 0, 20}, -kRight},
                 {"capsule", {12, 0.5f, 20}, kUp},
                 {"capsule", {12.8f, 0.4f, 20}, {0.6f, 0.8f, 0}}};
    for (const auto& [name, surface, outward] : cases) {
        probe.GetNode().SetPosition(surface);
        Step();
        // The centre moves 0.02 outwards, which leaves a gap of 0.01 beside the probe's radius of
        // 0.01.
        probe.GetNode().SetPosition(surface + outward * 0.02f);
        Step();
        EXPECT_THAT(ear.Take(), ElementsAre("enter " + name, "exit " + name)) << surface.x << ' ' << surface.y;
    }
    // Moving the parent alone must carry its colliders along: the box's centre, 3 to the right of
    // it, lands on the probe.
    parent.SetPosition(probe.GetNode().Position() - Vec3(3, 0, 0));
    Step();
    EXPECT_THAT(ear.Take(), ElementsAre("enter box"));
}

TEST_F(PhysicsTest, TriggersSeeEachOtherButNotTheirOwnBodyAndDisablingIsAnExit) {
    auto& palm = Make<SphereCollider>("palm", kZero, true);
    palm.GetNode().AddComponent<RigidBody>().IsKinematic = true;
    // Belongs to the palm's body, so the palm isn't told of it although they overlap.
    palm.GetNode().CreateChild("own").AddComponent<BoxCollider>();
    Ear& ear = Listen(palm);
    auto& tip = Make<SphereCollider>("tip", kZero, true);
    Step(2);
    tip.SetEnabled(false);
    Step(2);
    tip.SetEnabled(true);
    Step(2);
    // Unlike disabling, destroying gives no exit notice, so the list below ends with an enter.
    tip.DestroyImmediate();
    Step(2);
    EXPECT_THAT(ear.Heard, ElementsAre("enter tip", "exit tip", "enter tip"));
}

TEST_F(PhysicsTest, DroppedBodyHitsTheFloorOnceAndRests) {
    Ear& floorEar = MakeFloor().AddComponent<Ear>();
    Node& pivot = scene.CreateNode("pivot", {1, 2, 0});
    pivot.SetLocalScale(Vec3(0.2f));
    Node& stand = pivot.CreateChild("stand");
    // Lifts the box by half its size, so that the node's origin is at its underside and comes to
    // rest at height 0.
    stand.AddComponent<BoxCollider>().Center = {0, 0.5f, 0};
    stand.AddComponent<SphereCollider>().IsTrigger = true;
    auto& body = stand.AddComponent<RigidBody>();
    Ear& ear = stand.AddComponent<Ear>();

    Step(25);
    // Half a second of free fall is 9.81 * 0.5 * 0.5 / 2 = 9.81 / 8 = 1.23. Adding up speed first
    // and then position in each step would fall 0.05 farther, beyond the tolerance.
    EXPECT_NEAR(stand.Position().y, 2 - 9.81f / 8, 0.02f);
    EXPECT_THAT(ear.Heard, IsEmpty());
    Step(150);
    // The trigger reaches 0.1 below the box, but at about 6 per second a step covers 0.12, so both
    // may report in the same step and no order is expected.
    EXPECT_THAT(ear.Take(), testing::UnorderedElementsAre("hit floor", "enter floor"));
    EXPECT_THAT(floorEar.Take(), ElementsAre("hit stand"));
    EXPECT_NEAR(stand.Position().y, 0, 0.003f);
    EXPECT_LT(glm::distance(stand.Position(), {1, 0, 0}), 0.05f);
    EXPECT_LT(glm::length(body.Velocity), 0.01f);

    body.IsKinematic = true;
    stand.SetLocalPosition(kZero);
    Step(5);
    EXPECT_THAT(floorEar.Take(), ElementsAre("leave stand"));
    EXPECT_EQ(stand.LocalPosition(), kZero);
}

TEST_F(PhysicsTest, BodyWithoutGravityKeepsItsVelocitiesAndPushesAnother) {
    Node& node = scene.CreateNode("drifter");
    auto& body = node.AddComponent<RigidBody>();
    body.UseGravity = false;
    // A force of 100 for one step of 0.02 s gives a mass of 1 a speed of 2, hence 2 units after 50
    // steps.
    body.AddForce({100, 0, 0});
    body.AngularVelocity = {0, 90, 0};
    Step(50);
    EXPECT_LT(glm::distance(node.Position(), {2, 0, 0}), 1e-3f);
    EXPECT_LT(Angle(node.Rotation(), AngleAxis(90, kUp)), 4);

    Ear& ear = Listen(node.AddComponent<SphereCollider>());
    auto& other = Make<CapsuleCollider>("other", {4, 0, 0}).GetNode().AddComponent<RigidBody>();
    other.UseGravity = false;
    Step(50);
    EXPECT_THAT(ear.Heard, testing::Contains("hit other"));
    // Equal masses that don't bounce share the speed of 2, which leaves about 1 for each.
    EXPECT_NEAR(other.Velocity.x, 1, 0.2f);
}

TEST_F(PhysicsTest, ListenersMayDestroyCreateAndThrow) {
    auto& zone = Make<BoxCollider>("zone", kZero, true);
    // A listener that throws must not keep the ones after it from being told.
    Listen(zone).React = [](Collider&) { throw std::runtime_error("a failing listener"); };
    std::vector<std::string> heard;
    // Told of a, it destroys b before b's turn; told of c, it destroys the zone before d's. That
    // leaves a and c. The far boxes add colliders while notices are still being given out.
    Listen(zone).React = [&](Collider& other) {
        heard.push_back(other.GetNode().Name());
        if (const auto skipped = scene.Find("b")) skipped->DestroyImmediate();
        for (int i = 0; i < 100; ++i) Make<BoxCollider>("far", {50, 0, 0});
        if (heard.size() == 2) zone.GetNode().DestroyImmediate();
        other.GetNode().DestroyImmediate();
    };
    Listen(zone).React = [](Collider&) { ADD_FAILURE() << "told of a destroyed collider"; };
    for (const char* name : {"a", "b", "c", "d"}) Make<SphereCollider>(name, kZero).GetNode().AddComponent<RigidBody>();
    Step(3);
    EXPECT_THAT(heard, ElementsAre("a", "c"));
}

TEST_F(PhysicsTest, WildValuesDisturbNoOtherBody) {
    MakeFloor();
    Make<BoxCollider>("zone", kZero, true);
    Node& ball = Make<SphereCollider>("ball", {0, 1, 0}).GetNode();
    ball.AddComponent<RigidBody>();
    const auto makeBody = [this](const Vec3& position) -> Node& {
        Node& node = scene.CreateNode("parent", position).CreateChild("wild");
        node.AddComponent<RigidBody>();
        return node;
    };
    using Limits = std::numeric_limits<float>;
    float z = 0;
    for (const float wild : {Limits::quiet_NaN(), Limits::infinity(), Limits::max(), -1e20f, 1e-30f, 0.0f}) {
        const Vec3 place{5, 0.1f, z += 1};
        makeBody(place).AddComponent<BoxCollider>().Size = Vec3(wild);
        makeBody(place).AddComponent<SphereCollider>().Center = Vec3(wild);
        makeBody(place).AddComponent<CapsuleCollider>().Height = wild;
        auto& fast = *makeBody({50, 5, z * 5}).GetComponent<RigidBody>();
        fast.GetNode().AddComponent<BoxCollider>();
        fast.Velocity = fast.AngularVelocity = Vec3(wild);
        if (!std::isfinite(wild)) continue;
        Node& scaled = makeBody(place);
        scaled.AddComponent<CapsuleCollider>();
        scaled.SetLocalScale(Vec3(wild));
        // Scaled on both levels: the largest float times itself overflows to infinity, and 1e-30 *
        // 1e-30 underflows to zero.
        scaled.Parent()->SetLocalScale(Vec3(wild));
        scaled.SetLocalPosition(Vec3(wild));
    }
    Step(50);
    // The ball falls 0.5 and rests on the floor; a NaN that spread to it would fail the comparison
    // too.
    EXPECT_LT(glm::distance(ball.Position(), {0, 0.5f, 0}), 0.02f);
}

}  // namespace
}  // namespace Kivra::Engine
