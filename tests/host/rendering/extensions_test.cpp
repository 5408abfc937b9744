/*
 * Checks three helpers by plain calculation, without a server: JPG encoding within a size limit,
 * moving bones to their bind pose, and the bounds around a node.
 */
#include <gtest/gtest.h>

#include "engine/image/codec.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "host/rendering/renderer_extensions.h"
#include "host/rendering/texture_extensions.h"
#include "support/engine/near.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using Testing::Near;

TEST(EncodeToJPG, ClampsEachSideOnItsOwn) {
    Image scratch;
    // The sides are limited separately and the proportions are not kept: 64x8 becomes 16x8. A side
    // of 1 is raised to 2, so 1x64 becomes 2x16.
    for (const auto& [source, expected] : {std::pair<glm::ivec2, glm::ivec2>{{64, 8}, {16, 8}}, {{1, 64}, {2, 16}}}) {
        const auto file = TextureExtensions::EncodeToJPG(Image(source.x, source.y, kRed), scratch, 16, 16);
        const Image picture = DecodeImage(file).value();
        EXPECT_EQ(glm::ivec2(picture.Width(), picture.Height()), expected);
        EXPECT_GT(picture.Pixel(1, 1).r, 0.95f);
    }
    EXPECT_THROW(TextureExtensions::EncodeToJPG(Image(4, 4), scratch, 0, 16), std::invalid_argument);
}

TEST(GoToBindPose, PlacesBonesInTheRenderersSpaceWhateverTheirOrder) {
    Scene scene;
    auto& skin = scene.CreateNode("Model", {5, 0, 0}).AddComponent<SkinnedMeshRenderer>();
    Node& hips = scene.CreateNode("Hips", {9, 9, 9});
    Node& head = hips.CreateChild("Not a bone", kRight).CreateChild("Head");
    const Quat turn = AngleAxis(90, kUp);
    skin.SharedMesh = Mesh::Create({.BindPoses = {Inverse(Trs({0, 2, 0}, kNoRotation)), Inverse(Trs(kUp, turn))}});
    // The child comes before its parent. If the hips were moved after the head was placed, they
    // would carry it away.
    skin.Bones = {head, hips};
    skin.RootBone = hips;

    GoToBindPose(skin);
    // The bind poses put the hips at height 1 and the head at 2, and the model's own offset adds 5
    // along x.
    EXPECT_TRUE(Near(hips.LocalToWorld(), Trs({5, 1, 0}, turn)));
    EXPECT_TRUE(Near(head.LocalToWorld(), Trs({5, 2, 0}, kNoRotation)));
    EXPECT_EQ(head.Parent()->LocalPosition(), kRight);
}

TEST(GetEngolfingBounds, HoldsThePositionAndTheActiveRenderers) {
    Scene scene;
    Node& root = scene.CreateNode("Root", kUp);
    EXPECT_EQ(GetEngolfingBounds(root), (Bounds{kUp, Vec3(0.00005f)}));

    CreatePrimitive(root, Primitive::Cube).SetLocalPosition({3, 0, 0});
    CreatePrimitive(root, Primitive::Plane).SetActive(false);
    // The cube spans x from 2.5 to 3.5, and the root's own position pulls the minimum to 0. The
    // inactive plane adds nothing.
    EXPECT_TRUE(Near(GetEngolfingBounds(root).Min(), {0, 0.5f, -0.5f}));
    EXPECT_TRUE(Near(GetEngolfingBounds(root).Max(), {3.5f, 1.5f, 0.5f}));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
