/*
 * Checks the conversion between local and world values, and that cached world matrices stay right.
 * Most tests use one parent that is moved, turned and unevenly scaled, so a wrong order of
 * operations or a mixed-up axis shows in the numbers. The last test compares random changes with
 * matrices multiplied afresh.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/scene/scene.h"
#include "support/engine/log_capture.h"
#include "support/engine/near.h"

namespace Kivra::Engine {
namespace {

using Testing::Near;

/// The parent's x axis is the world's -z and twice as long, y three times, and z is the world's x, four times.
struct Transform : testing::Test {
    Transform() {
        parent.SetLocalRotation(AngleAxis(90, kUp));
        parent.SetLocalScale({2, 3, 4});
    }

    Scene scene;
    Node& parent = scene.CreateNode("Parent", {10, 20, 30});
    Node& child = parent.CreateChild("Child", {1, 1, 1});
};

TEST_F(Transform, WorldValuesUnderATurnedUnevenlyScaledParent) {
    child.SetLocalRotation(AngleAxis(90, kForward));
    child.SetLocalScale({1, 5, 1});

    // The local (1, 1, 1) is scaled to (2, 3, 4). Turned, x gives -2 in z and z gives 4 in x, so
    // (10, 20, 30) becomes (14, 23, 28).
    EXPECT_TRUE(Near(child.Position(), {14, 23, 28}));
    EXPECT_TRUE(Near(child.Right(), kUp));
    EXPECT_TRUE(Near(child.Up(), kForward));
    // The child's x lies along the parent's y and its y along the parent's x: 1 * 3, 5 * 2 and 1 *
    // 4.
    EXPECT_TRUE(Near(child.LossyScale(), {3, 10, 4}));
    EXPECT_TRUE(Near(child.LocalToWorld(), {{0, 3, 0, 0}, {0, 0, 10, 0}, {4, 0, 0, 0}, {14, 23, 28, 1}}));
    EXPECT_TRUE(Near(child.InverseTransformPoint({18, 26, 38}), kOne));
}

TEST_F(Transform, WritingWorldValuesFindsTheLocalOnes) {
    child.SetPose({{18, 17, 32}, kNoRotation});
    // The offset from the parent is (8, -3, 2): 8 / 4 is z, -3 / 3 is y and -2 / 2 is x.
    EXPECT_TRUE(Near(child.LocalPosition(), {-1, -1, 2}));
    EXPECT_TRUE(Near(child.LocalRotation(), AngleAxis(-90, kUp)));
}

TEST_F(Transform, ANewParentKeepsTheWorldOrTheLocalPose) {
    Node& other = scene.CreateNode("Other", {14, 23, 28});
    const Mat4 world = other.LocalToWorld();
    other.SetParent(parent);
    EXPECT_TRUE(Near(other.LocalToWorld(), world));
    // The node's x runs along the parent's z, so it is divided by 4, and its z by 2.
    EXPECT_TRUE(Near(other.LocalScale(), {1 / 4.0f, 1 / 3.0f, 1 / 2.0f}));

    other.SetParent(nullptr, Keep::LocalPose);
    EXPECT_TRUE(Near(other.Position(), kOne));
}

TEST_F(Transform, NothingThatIsNotFiniteGetsIn) {
    const Testing::LogCapture log;
    const Mat4 before = child.LocalToWorld();
    child.SetPosition({NAN, 0, 0});
    child.SetRotation(Quat(INFINITY, 0, 0, 0));
    child.SetLocalScale(Vec3(NAN));
    EXPECT_EQ(child.LocalToWorld(), before);
    EXPECT_EQ(log.Failures().size(), 3u);

    // A scale of zero cannot be inverted, so no local value could give the wanted world one. The
    // old local values stay.
    parent.SetLocalScale(kZero);
    child.SetPosition({5, 5, 5});
    Node& other = scene.CreateNode("Other", kOne);
    other.SetParent(parent);
    EXPECT_EQ(child.LocalPosition(), kOne);
    EXPECT_EQ(other.LocalScale(), kOne);
    EXPECT_TRUE(IsFinite(other.WorldToLocal()));
}

TEST_F(Transform, TheCacheAgreesWithTheProductOfLocalsAfterAnyMixOfWritesAndReads) {
    std::mt19937 random(7);
    std::vector<Node*> nodes{&parent};
    const auto any = [&]() -> Node& { return *nodes[random() % nodes.size()]; };
    const auto number = [&] { return std::uniform_real_distribution<float>(-1, 1)(random); };
    while (nodes.size() < 24) nodes.push_back(&any().CreateChild("Node"));

    for (int round = 0; round < 2000; ++round) {
        any().SetLocalPosition({number(), number(), number()});
        any().SetRotation(FromEuler(Vec3(number(), number(), number()) * 180.0f));
        // A node counts as inside itself, so this skips the moves that SetParent would refuse.
        // Keeping the local pose leaves the scales alone, so one node stays scaled and the
        // products stay moderate.
        if (Node& moved = any(), &target = any(); !target.IsInside(moved)) moved.SetParent(target, Keep::LocalPose);

        Node& read = any();
        Mat4 expected = kIdentity;
        for (const Node& step : read.Lineage()) {
            // Lineage runs from the node up to its root, so each ancestor is multiplied on the
            // left.
            expected = Trs(step.LocalPosition(), step.LocalRotation(), step.LocalScale()) * expected;
        }
        ASSERT_TRUE(Near(read.LocalToWorld(), expected, 1e-3f)) << "round " << round;
    }
}

}  // namespace
}  // namespace Kivra::Engine
