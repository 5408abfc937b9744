#include "app/scenes/viewpoint.h"

#include "engine/render/fly_camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace Kivra::App {
namespace {

using namespace Engine;

TexturePtr MakeTile() {
    constexpr int kSide = 128;
    Image tile(kSide, kSide, kWhite);
    for (int i = 0; i < kSide; ++i) {
        for (const int edge : {0, kSide - 1}) {
            tile.SetPixel(i, edge, {0.78f, 0.78f, 0.8f});
            tile.SetPixel(edge, i, {0.78f, 0.78f, 0.8f});
        }
    }
    return std::make_shared<Texture>(std::move(tile), Sampling::Tiled);
}

}  // namespace

Camera& AddViewpoint(Scene& scene) {
    Camera& camera = CreateMainCamera(scene, {0, 1.6f, -3});
    camera.GetNode().LookAt({0, 1, 0});
    camera.GetNode().AddComponent<FlyCamera>();
    return camera;
}

void AddFloor(Scene& scene) {
    MeshData floor = PrimitiveMesh(Primitive::Plane)->Data();
    for (std::size_t i = 0; i < floor.Uvs.size(); ++i) floor.Uvs[i] = {floor.Positions[i].x, floor.Positions[i].z};
    const MaterialPtr tiles = Material::Lit({0.56f, 0.56f, 0.57f});
    tiles->SetTexture(MakeTile());
    Node& node = scene.CreateNode("Floor");
    node.SetLayer(SceneryLayer(scene));
    AddMeshRenderer(node, Mesh::Create(std::move(floor)), tiles);
}

}  // namespace Kivra::App
