/*
 * Pins down the conventions of the math functions: left-handed turns, angles in degrees, the order
 * of Euler angles, and the tolerances for equality. Further tests feed in the inputs where the
 * usual formulas divide by zero or overflow, and ask for finite results. Rotations are mostly
 * compared through Near or by what they do to a vector.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "support/engine/near.h"

namespace Kivra::Engine {
namespace {

using Testing::Near;

TEST(Math, TheTolerancesLieWhereTheConventionsPutThem) {
    EXPECT_EQ(Normalize(Vec3(0.9e-5f, 0, 0)), kZero);
    EXPECT_EQ(Normalize(Vec3(1.1e-5f, 0, 0)), kRight);
    EXPECT_TRUE(NearlyEqual(kZero, Vec3(0.9e-5f, 0, 0)));
    EXPECT_FALSE(NearlyEqual(kZero, Vec3(1.1e-5f, 0, 0)));
    EXPECT_TRUE(NearlyEqual(kNoRotation, AngleAxis(0.1f, kUp)));
    // The limit for rotations lies between 0.1 and 0.2 degrees, much coarser than the 1e-5 for
    // vectors.
    EXPECT_FALSE(NearlyEqual(kNoRotation, AngleAxis(0.2f, kUp)));
}

TEST(Math, TurnsAreLeftHandedAndEulerAnglesApplyZThenXThenY) {
    EXPECT_TRUE(Near(AngleAxis(90, kUp) * kForward, kRight));
    EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, kUp), 90);
    EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, -kUp), -90);
    // Right goes up about z, forward about x, and right again about y.
    EXPECT_TRUE(Near(FromEuler({90, 90, 90}) * kRight, kRight));
    EXPECT_TRUE(Near(FromEuler({90, 90, 0}) * kUp, kRight));
}

TEST(Math, EulerAnglesReadBackFrom0To360) {
    // The same rotation can have several sets of angles, and one is chosen. An x of 100 is read as
    // 80 with y and z turned by 180. At 90 only y - z counts, so 50 and 20 become 30 and 0; at -90
    // only y + z does, giving 70 and 0.
    const std::pair<Vec3, Vec3> cases[] = {{{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
                                           {{0, 360, 0}, {0, 0, 0}},     {{100, 0, 0}, {80, 180, 180}},
                                           {{90, 50, 20}, {90, 30, 0}},  {{-90, 50, 20}, {270, 70, 0}}};
    for (const auto& [written, read] : cases) EXPECT_TRUE(Near(ToEuler(FromEuler(written)), read, 0.01f));
}

TEST(Math, LookRotationPutsZOnForwardAndYTowardsUp) {
    // Neither vector is of unit length, and up is not perpendicular to forward. Only its part
    // across forward counts, which is z.
    const Quat look = LookRotation({2, 0, 0}, {5, 0, 1});
    EXPECT_TRUE(Near(look * kForward, kRight));
    EXPECT_TRUE(Near(look * kUp, kForward));
    // The scales are below the length that Normalize turns into zero, so the axes of the matrix
    // cannot simply go through it.
    EXPECT_TRUE(Near(RotationOf(Trs(kOne, look, {1e-7f, 2e-7f, 3e-7f})), look));
}

TEST(Math, FromToRotationArrivesAlsoNearAHalfTurn) {
    const Vec3 from = Normalize(Vec3(1, 2, 3));
    for (const float degrees : {0.0f, 0.01f, 90.0f, 179.9f, 179.999f, 180.0f}) {
        // The axis is perpendicular to the start vector, as 1 * 3 + 3 * -1 = 0, so the angle
        // between the two vectors is exactly the given one.
        const Vec3 to = AngleAxis(degrees, {3, 0, -1}) * from;
        EXPECT_TRUE(Near(FromToRotation(from, to) * from, to, 1e-3f)) << degrees;
    }
}

TEST(Math, BlendsTakeTheShorterWayAndStopAtTheEnds) {
    // The negated quaternion is the same rotation, but blending towards it without a change of
    // sign would go the long way round.
    const Quat to = -AngleAxis(90, kUp);
    EXPECT_TRUE(Near(Lerp(kNoRotation, to, 0.5f), AngleAxis(45, kUp)));
    EXPECT_TRUE(Near(Lerp(kNoRotation, to, 7), to));
    EXPECT_TRUE(Near(Slerp(kNoRotation, to, 0.25f), AngleAxis(22.5f, kUp)));
}

TEST(Math, DegenerateInputGivesFiniteResults) {
    // The last vector is finite, but its squared length overflows a float.
    const Vec3 vectors[] = {kZero, kUp, -kUp, kForward, -kForward, Vec3(NAN), Vec3(INFINITY), Vec3(3e38f)};
    for (const Vec3& a : vectors) {
        for (const Vec3& b : vectors) {
            for (const Quat& q : {LookRotation(a, b), FromToRotation(a, b), AngleAxis(a.x, b), FromEuler(a)}) {
                EXPECT_NEAR(glm::length(q), 1, 1e-5);
            }
            EXPECT_TRUE(std::isfinite(SignedAngle(a, b, a)));
            EXPECT_TRUE(IsFinite(ToEuler(Quat(a.x, b))));
        }
        EXPECT_TRUE(IsFinite(Inverse(Trs(kOne, kNoRotation, a))));
    }
    EXPECT_TRUE(Near(LookRotation(kUp, kUp) * kForward, kUp));
}

TEST(Bounds, HoldTheirBoundaryAndFollowATransform) {
    Bounds box{kZero, {1, 2, 3}};
    EXPECT_TRUE(box.Contains({1, -2, 3}));
    EXPECT_FALSE(box.Contains({1.001f, 0, 0}));
    // Scaling makes the half sizes 2, 4, 6, and the quarter turn about y swaps x and z to 6, 4, 2.
    // Around x = 10 that spans 4 to 16, and enclosing the origin stretches it to 0.
    box = box.Transformed(Trs({10, 0, 0}, AngleAxis(90, kUp), Vec3(2)));
    box.Enclose({kZero, kZero});
    EXPECT_TRUE(Near(box.Min(), {0, -4, -2}));
    EXPECT_TRUE(Near(box.Max(), {16, 4, 2}));
}

}  // namespace
}  // namespace Kivra::Engine
