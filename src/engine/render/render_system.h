#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/scene/system.h"

namespace Kivra::Engine {

class GlRenderer;

/// Turns the scene into pictures: `scene.Use<RenderSystem>()`. It draws the main camera every frame while the
/// machine's IDisplay is visible, and otherwise only on demand; until then it leaves the graphics device alone.
class RenderSystem final : public System {
public:
    /// Copies of one mesh, whose matrices are a range of InstanceMatrices().
    struct InstancedDraw {
        MeshPtr Shape;
        MaterialPtr Look;
        int Layer;
        std::size_t First;
        std::size_t Count;
    };

    explicit RenderSystem(Scene& scene);
    ~RenderSystem() override;

    Lighting Light;
    /// Samples for each pixel; 1 or less is none, and more than the device has is its most.
    int Multisampling = 0;
    /// The node whose overlay is drawn as selected.
    Ref<Node> Selection;

    /// Draws any number of copies of a mesh, for one frame; call it every frame, at the latest in LateUpdate. A
    /// picture taken before a frame's first call shows the previous frame's copies. Once the numbers are steady it
    /// allocates nothing.
    void DrawInstanced(const MeshPtr& mesh, const MaterialPtr& material, std::span<const Mat4> localToWorld, int layer);
    /// What a picture would show now.
    std::span<const InstancedDraw> InstancedDraws() const { return VisibleInstances().Draws; }
    std::span<const Mat4> InstanceMatrices() const { return VisibleInstances().Matrices; }

    /// The screen's picture: what the window last showed, or without one what it would show now. It raises no
    /// PostRender, so a listener of that may call it. Black without a main camera.
    void ReadScreen(Image& picture);

    /// Opens the graphics device and compiles all that it will need, which is otherwise done by the first picture.
    void WarmUp();
    /// How many meshes, textures and surfaces the graphics device holds.
    std::size_t GpuResourceCount() const;

    // For cameras and mirrors

    Ref<Camera> MainCamera() const;
    void Enlist(Camera& camera);
    void Render(Camera& camera, RenderTarget& target);
    void DrawView(const View& view, const Surface& surface);

    void Draw() override;
    void EndFrame() override;

private:
    struct Instances {
        std::vector<InstancedDraw> Draws;
        std::vector<Mat4> Matrices;
    };

    const Instances& VisibleInstances() const { return _submitted.Draws.empty() ? _shown : _submitted; }
    GlRenderer& Device();
    void DrawScreen(const Ref<Camera>& camera);
    void Collect(DrawList& list);
    void CollectOverlays(DrawList& list);

    Scene& _scene;
    std::vector<Ref<Camera>> _cameras;
    Instances _submitted;
    Instances _shown;

    std::unique_ptr<GlRenderer> _device;
    /// A reflection is drawn while the list of the picture that shows it is still being filled.
    DrawList _list;
    DrawList _reflectionList;
    Surface _screen;
    bool _isScreenShown = false;
};

}  // namespace Kivra::Engine
