/*
 * Draws the scene for the screen, for render targets and for mirrors, all through DrawView, which
 * fills a draw list, sorts it, hands it to the device and clears it. Instanced copies gather in
 * one buffer until Draw swaps it with the one on show. The device is opened by the first call that
 * needs it, through Device().
 */
#include "engine/render/render_system.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/device/device_information.h"
#include "engine/device/devices.h"
#include "engine/device/input.h"
#include "engine/render/drawable.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/warm_up.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

View ViewOf(const Camera& camera, ViewKind kind, const glm::ivec2& size) {
    return {camera,
            kind,
            size,
            camera.WorldToView(),
            camera.ProjectionFor(size),
            camera.GetNode().Position(),
            camera.CullingMask};
}

bool Shows(const View& view, int layer) { return (view.Layers & LayerBit(layer)) != 0; }

}  // namespace

RenderSystem::RenderSystem(Scene& scene) : _scene(scene) {}
RenderSystem::~RenderSystem() = default;

Ref<Camera> RenderSystem::MainCamera() const {
    // When several running cameras have the tag, the one enlisted first wins.
    for (const Ref<Camera>& camera : _cameras) {
        if (camera && camera->IsRunning() && camera->GetNode().Tag() == kMainCameraTag) return camera;
    }
    return nullptr;
}

void RenderSystem::Enlist(Camera& camera) {
    // Clears out references to cameras that are gone, so that the list does not grow as cameras
    // come and go.
    std::erase_if(_cameras, [](const Ref<Camera>& known) { return !known; });
    _cameras.emplace_back(camera);
}

void RenderSystem::DrawInstanced(const MeshPtr& mesh, const MaterialPtr& material, std::span<const Mat4> localToWorld,
                                 int layer) {
    if (!mesh || !material) throw NullReferenceError("An instanced draw needs a mesh and a material.");
    if (localToWorld.empty()) return;
    // `First` is the number of matrices before these are appended, so this must come before the
    // insert. Draws of 3 and then 2 copies start at 0 and 3.
    _submitted.Draws.push_back({mesh, material, layer, _submitted.Matrices.size(), localToWorld.size()});
    _submitted.Matrices.insert(_submitted.Matrices.end(), localToWorld.begin(), localToWorld.end());
}

void RenderSystem::Draw() {
    // Done before the display is looked at, so that copies last one frame even while nothing is
    // shown. Swapping and clearing keep the memory of both buffers for reuse.
    std::swap(_shown, _submitted);
    _submitted.Draws.clear();
    _submitted.Matrices.clear();

    const auto display = FindDevice<IDisplay>();
    // Lowered before the early return: while the window is hidden, ReadScreen must draw a new
    // picture instead of reading an old one.
    _isScreenShown = false;
    if (!display || !display->IsVisible()) return;
    const Ref<Camera> camera = MainCamera();
    DrawScreen(camera);
    Device().Present(_screen);
    _isScreenShown = true;
    // Raised after the flag is set, so that a listener calling ReadScreen gets the picture just
    // presented and not a second drawing.
    if (camera) camera->PostRender.Raise();
}

void RenderSystem::EndFrame() {
    // Tests the pointer instead of calling Device(), which would open a device just to tidy it.
    if (_device) _device->FreeOrphans();
}

void RenderSystem::Render(Camera& camera, RenderTarget& target) {
    DrawView(ViewOf(camera, ViewKind::Target, {target.Width(), target.Height()}), target._surface);
    // The pixels are read back before PostRender, so its listeners find them in the target.
    Device().Read(target._surface, target._pixels);
    camera.PostRender.Raise();
}

void RenderSystem::ReadScreen(Image& picture) {
    if (!_isScreenShown) DrawScreen(MainCamera());
    Device().Read(_screen, picture);
}

void RenderSystem::WarmUp() {
    const Camera camera;
    const Surface reflection;
    // Written out by hand because ViewOf asks for the camera's node, and this camera was never
    // added to one.
    const View view{
        camera, ViewKind::Screen, ScreenSize(), Trs(kZero, kNoRotation, {1, 1, -1}), camera.ProjectionMatrix(),
        kZero,  kAllLayers};
    Device().Blank(reflection, view.Size);
    _list.Begin(view);
    AddWarmUpSamples(_list, reflection);
    _list.Sort();
    Device().Draw(_list, _screen, {.Samples = Multisampling});
    _list.Clear();
    // Wipes the samples before presenting, so that they are not seen in the window.
    Device().Blank(_screen, view.Size);
    Device().Present(_screen);
}

std::size_t RenderSystem::GpuResourceCount() const { return _device ? _device->ResourceCount() : 0; }

GlRenderer& RenderSystem::Device() {
    if (!_device) {
        auto display = FindDevice<IDisplay>();
        if (!display) throw std::runtime_error("Nothing can be drawn: this machine has no display device.");
        _device = std::make_unique<GlRenderer>(std::move(display));
    }
    return *_device;
}

void RenderSystem::DrawScreen(const Ref<Camera>& camera) {
    const glm::ivec2 size = glm::min(ScreenSize(), kMaxImageSide);
    if (camera) {
        DrawView(ViewOf(*camera, ViewKind::Screen, size), _screen);
    } else {
        Device().Blank(_screen, size);
    }
}

void RenderSystem::DrawView(const View& view, const Surface& surface) {
    const bool isReflection = view.Kind == ViewKind::Reflection;
    // A mirror calls DrawView from inside Collect, while `_list` is half full. Two lists are
    // enough, because a mirror met in a reflection adds itself as plain glass and does not call
    // back here.
    DrawList& list = isReflection ? _reflectionList : _list;
    list.Begin(view);
    // A projection may come from a remote caller. One that is not finite shows the background alone.
    if (IsFinite(view.Projection * view.WorldToView)) Collect(list);
    list.Sort();
    const Camera& camera = view.Source;
    Device().Draw(list, surface, {Light, camera.ShowsSky, camera.BackgroundColor, isReflection ? 0 : Multisampling});
    list.Clear();
}

void RenderSystem::Collect(DrawList& list) {
    const View& view = list.GetView();
    for (const Ref<Drawable>& drawable : _scene.FindComponents<Drawable>()) {
        // Tested at each one's turn, since the Draw of an earlier one can run code that stops or
        // removes it.
        if (drawable && drawable->IsRunning() && Shows(view, drawable->GetNode().Layer())) {
            RunGuarded([&] { drawable->Draw(list); });
        }
    }
    for (const InstancedDraw& draw : InstancedDraws()) {
        if (Shows(view, draw.Layer))
            list.AddMesh(draw.Shape, draw.Look, InstanceMatrices().subspan(draw.First, draw.Count));
    }
    if (view.Kind == ViewKind::Screen && ThisDevice()->Description().Platform == RuntimePlatform::Editor) {
        CollectOverlays(list);
    }
}

// One pen gathers the lines of all sources, and they go to the list in a single call. Selected
// sources are asked last, after their ordinary overlay.
void RenderSystem::CollectOverlays(DrawList& list) {
    Overlay overlay;
    const auto ask = [&](const Ref<IOverlaySource>& source, void (IOverlaySource::*draw)(Overlay&)) {
        // Reset for each call, so that one source's ink and matrix do not carry over to the next.
        overlay.Ink = kWhite;
        overlay.Matrix = kIdentity;
        if (source) RunGuarded([&] { (*source.*draw)(overlay); });
    };
    for (const auto& source : _scene.FindComponents<IOverlaySource>()) ask(source, &IOverlaySource::DrawOverlay);
    if (Selection && Selection->IsActiveInHierarchy()) {
        for (const auto& source : Selection->GetComponents<IOverlaySource>()) {
            ask(source, &IOverlaySource::DrawSelectedOverlay);
        }
    }
    list.AddHairlines(overlay.LineEnds());
}

}  // namespace Kivra::Engine
