#include "engine/render/render_system.h"

#include <stdexcept>

#include "engine/scene/scene.h"

namespace Kivra::Engine {

class GlRenderer {};

RenderSystem::RenderSystem(Scene& scene) : _scene(scene) {}
RenderSystem::~RenderSystem() = default;

Ref<Camera> RenderSystem::MainCamera() const {
    for (const Ref<Camera>& camera : _cameras) {
        if (camera && camera->IsRunning() && camera->GetNode().Tag() == kMainCameraTag) return camera;
    }
    return nullptr;
}

void RenderSystem::Enlist(Camera& camera) {
    std::erase_if(_cameras, [](const Ref<Camera>& known) { return !known; });
    _cameras.emplace_back(camera);
}

void RenderSystem::DrawInstanced(const MeshPtr& mesh, const MaterialPtr& material, std::span<const Mat4> localToWorld,
                                 int layer) {
    if (!mesh || !material) throw NullReferenceError("An instanced draw needs a mesh and a material.");
    if (localToWorld.empty()) return;
    _submitted.Draws.push_back({mesh, material, layer, _submitted.Matrices.size(), localToWorld.size()});
    _submitted.Matrices.insert(_submitted.Matrices.end(), localToWorld.begin(), localToWorld.end());
}

void RenderSystem::Draw() {
    std::swap(_shown, _submitted);
    _submitted.Draws.clear();
    _submitted.Matrices.clear();
}

void RenderSystem::EndFrame() {}
void RenderSystem::Render(Camera&, RenderTarget&) { throw std::runtime_error("There is no graphics device."); }
void RenderSystem::ReadScreen(Image&) { throw std::runtime_error("There is no graphics device."); }

}  // namespace Kivra::Engine
