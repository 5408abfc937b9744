/*
 * Fills a draw list with tiny samples that differ in geometry, texture and opacity, all at one
 * place in view. The skinned quad and the single point are made here; the other meshes are the
 * stock quad. Ten samples come from the loop over colours, then one portal and three batches.
 */
#include "engine/render/warm_up.h"

#include "engine/render/draw_list.h"
#include "engine/render/primitives.h"

namespace Kivra::Engine {

void AddWarmUpSamples(DrawList& list, const Surface& picture) {
    const Mat4 place = Trs({0, 0, 2}, kNoRotation);
    const MeshPtr& quad = PrimitiveMesh(Primitive::Quad);
    MeshData skinned = quad->Data();
    // One entry for each vertex; a mesh with an empty Skin counts as rigid.
    skinned.Skin.resize(skinned.Positions.size());
    skinned.BindPoses = {kIdentity};
    const MeshPtr skin = Mesh::Create(std::move(skinned));
    const MeshPtr point = Mesh::Create({.Kind = Topology::Points, .Positions = {kZero}, .Indices = {0}});

    // A side that is a power of two is sampled by other code than one that is not.
    const auto photo = std::make_shared<Texture>(Image(3, 3));
    const auto tile = std::make_shared<Texture>(Image(4, 4), Sampling::Tiled);
    const auto atlas = std::make_shared<Texture>(Image(4, 4, PixelFormat::Gray), Sampling::DistanceField);

    // Opaque and half transparent, each with one skinned mesh, one point and three quads.
    for (const Color& color : {kWhite, kWhite.WithAlpha(0.5f)}) {
        list.AddSkinnedMesh(skin, Material::Lit(color), {&place, 1}, kZero);
        list.AddMesh(point, Material::Lit(color), {&place, 1});
        for (const TexturePtr& texture : {TexturePtr(), photo, tile}) {
            // A new material for each texture, so that setting one cannot change a sample already
            // listed.
            const MaterialPtr material = Material::Lit(color);
            material->SetTexture(texture);
            list.AddMesh(quad, material, {&place, 1});
        }
    }
    list.AddPortal(quad, Material::Unlit(), place, picture);

    const BatchVertex corners[] = {{kZero}, {kUp}, {kRight}};
    const std::uint32_t triangle[] = {0, 1, 2};
    const Batch batches[] = {{corners, triangle}, {corners, triangle, photo}, {corners, triangle, atlas}};
    list.AddWorldBatches(batches, place, kZero);
}

}  // namespace Kivra::Engine
