#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/device/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/resources.h"

namespace Kivra::Engine {

/// Draws lists with OpenGL ES 3. Every picture goes into a surface, the window's too, so that the window and the
/// streams show the same pixels and use the same compiled shaders. Only the RenderSystem includes this header.
class GlRenderer {
public:
    struct Settings {
        Lighting Light;
        bool ShowsSky = true;
        Color Background = kBlack;
        int Samples = 0;
    };

    explicit GlRenderer(std::shared_ptr<IDisplay> display);
    ~GlRenderer();

    /// `list` is sorted.
    void Draw(const DrawList& list, const Surface& surface, const Settings& settings);
    void Blank(const Surface& surface, const glm::ivec2& size);
    /// These take a surface that has been drawn.
    void Read(const Surface& surface, Image& picture);
    void Present(const Surface& surface);

    /// Frees what it holds for meshes, textures and surfaces that are gone.
    void FreeOrphans();
    std::size_t ResourceCount() const { return _meshes.Count() + _textures.Count() + _surfaces.Count(); }

private:
    Gl::Framebuffer& Begin(const View& view, const Surface& surface, const Settings& settings);
    void UploadScene(const DrawList& list, const Lighting& light);
    const Gl::Program& Use(Gl::Shader shader);
    bool BindTexture(const TexturePtr& texture);
    const Gl::Program& UseProgramFor(const DrawList::Item& item);
    void DrawMesh(const DrawList::Item& item, bool isViewInsideOut);
    void DrawBatch(const DrawList::Item& item);
    void DrawSky(const Lighting& light);

    /// First, so that the context outlives the names below.
    std::shared_ptr<IDisplay> _display;
    std::array<std::optional<Gl::Program>, Gl::kShaderCount> _programs;
    Gl::BufferName _sceneBlock;
    Gl::BufferName _matricesBlock;
    Gl::VertexArrayName _noVertices;
    Gl::BatchBuffers _batches;
    Gl::Cache<Gl::MeshBuffers> _meshes;
    Gl::Cache<Gl::TextureStorage> _textures;
    Gl::Cache<Gl::Framebuffer> _surfaces;
    std::uint64_t _deathsSeen = 0;
};

}  // namespace Kivra::Engine
