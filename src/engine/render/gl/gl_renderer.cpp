/*
 * Draws a sorted DrawList into a surface with OpenGL ES. Draw binds and clears the surface,
 * uploads what the items share, then issues one call for each item, with the sky between the
 * opaque ones and the rest. Programs are built at first use; meshes, textures and surfaces are
 * found by key and kept until FreeOrphans runs after some key has died. OpenGL's state outlives
 * each call, so the drawing methods set the blending and culling that they need.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace Kivra::Engine {
namespace {

using namespace Gl;

constexpr GLsizeiptr kMatricesBlockSize = kMaxBones * 3 * sizeof(Vec4);
constexpr float kDefaultPointSize = 0.01f;

/// The shaders' block "Scene".
struct SceneBlock {
    // Uploaded byte for byte, so order and sizes must match the shaders' block. The fourth number
    // of Eye is the pixels per metre at a depth of one metre.
    Mat4 WorldToClip;
    Mat4 ClipToDirection;
    Vec4 Eye;
    Vec4 ToSun;
    Color Sun;
    Color SkyAmbient;
    Color GroundAmbient;
};

// Called while _display is initialised, so that members declared after it can create OpenGL
// objects in this context.
std::shared_ptr<IDisplay> MadeCurrent(std::shared_ptr<IDisplay> display) {
    display->MakeCurrent();
    return display;
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// Blended things are tested against the depth buffer but leave no depth, so they do not hide what
// is drawn after them.
void SetBlending(bool isBlended) {
    Switch(GL_BLEND, isBlended);
    glDepthMask(!isBlended);
}

void SetColors(GLint location, std::initializer_list<Color> colors) {
    glUniform4fv(location, static_cast<GLsizei>(colors.size()), &colors.begin()->r);
}

/// From (x, y, any, 1) of the picture to the way in the world that is seen there. It leaves out the projection's
/// depth, which a mirror bends.
Mat4 ClipToDirection(const View& view) {
    const Mat4& p = view.Projection;
    // One metre ahead, clip x is p[0][0] * x - p[2][0]; solved for x, that gives the first and
    // last columns. With a field of view of 60 degrees, the top edge lies 1 / 1.73 = 0.58 up for
    // one ahead.
    const Mat4 toView(Vec4(1 / p[0][0], 0, 0, 0), Vec4(0, 1 / p[1][1], 0, 0), Vec4(0),
                      Vec4(p[2][0] / p[0][0], p[2][1] / p[1][1], -1, 0));
    // The transpose undoes the view's rotation, provided that the view has no scale. The
    // translation ends up in w alone.
    return glm::transpose(view.WorldToView) * toView;
}

/// True for a mirror, and for a given projection that flips one axis.
bool IsInsideOut(const View& view) {
    // Camera::WorldToView flips z, so an ordinary view has a determinant of -1, and the product is
    // negative. One more flip, in either matrix, makes it positive.
    return glm::determinant(glm::mat3(view.WorldToView)) * glm::determinant(glm::mat2(view.Projection)) > 0;
}

void SetScissor(const View& view) {
    const Vec2 size(view.Size);
    // Widened by a pixel on each side. Rows count from the top here: at a height of 100, the upper
    // half (0 to 1) becomes 49 to 101, and the box starts at row -1 and is 52 high.
    const glm::ivec2 min(glm::floor((view.Needed.Min + 1.0f) / 2.0f * size) - 1.0f);
    const glm::ivec2 max(glm::ceil((view.Needed.Max + 1.0f) / 2.0f * size) + 1.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(min.x, view.Size.y - max.y, max.x - min.x, max.y - min.y);
}

void SetPointStyle(const Program& program, const Material& look, const Mesh& mesh) {
    SetColors(program[Uniform::PointColors], {look.GetColor("_StartColor", kWhite), look.GetColor("_EndColor", kWhite),
                                              look.GetColor("_SelectedColor", kWhite)});
    glUniform3f(program[Uniform::PointSizes], look.GetFloat("_StartSize", kDefaultPointSize),
                look.GetFloat("_EndSize", kDefaultPointSize), look.GetFloat("_SelectedSize", kDefaultPointSize));
    glUniform2f(program[Uniform::PointIndices],
                look.GetFloat("_VertexCount", static_cast<float>(mesh.Data().Positions.size())) - 1,
                look.GetFloat("_SelectedIndex", -1));
}

}  // namespace

GlRenderer::GlRenderer(std::shared_ptr<IDisplay> display) : _display(MadeCurrent(std::move(display))) {}

GlRenderer::~GlRenderer() {
    // The members free their names in whichever context is current.
    RunGuarded([this] { _display->MakeCurrent(); });
}

void GlRenderer::Draw(const DrawList& list, const Surface& surface, const Settings& settings) {
    const Framebuffer& target = Begin(list.GetView(), surface, settings);
    UploadScene(list, settings.Light);

    const bool isViewInsideOut = IsInsideOut(list.GetView());
    const auto items = list.Items();
    // Relies on DrawList::Sort, which puts the opaque pass first. The sky comes next, so that
    // transparent things can blend over it.
    const auto rest = std::ranges::find_if(items, [](const auto& item) { return item.InPass != Pass::Opaque; });
    const auto draw = [&](const DrawList::Item& item) {
        item.Shape ? DrawMesh(item, isViewInsideOut) : DrawBatch(item);
    };
    std::for_each(items.begin(), rest, draw);
    if (settings.ShowsSky) DrawSky(settings.Light);
    std::for_each(rest, items.end(), draw);

    // Clears obey the scissor box and the colour mask, and blits the scissor box, so neither may
    // outlast the picture.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    target.Resolve();
}

Framebuffer& GlRenderer::Begin(const View& view, const Surface& surface, const Settings& settings) {
    _display->MakeCurrent();
    Framebuffer& target = _surfaces.Get(surface.Key);
    // A mirror is seen in pictures of several sizes in turn, so its surface only ever grows.
    const bool isReflection = view.Kind == ViewKind::Reflection;
    // Each side grows by itself: 800 by 600, then 600 by 800, makes 800 by 800. The viewport still
    // covers view.Size alone.
    target.Bind(isReflection ? glm::max(view.Size, target.Size()) : view.Size, settings.Samples);
    glViewport(0, 0, view.Size.x, view.Size.y);

    // A clear obeys the depth mask, which the last transparent item may have left off.
    glDepthMask(GL_TRUE);
    glClearColor(settings.Background.r, settings.Background.g, settings.Background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Only now: a driver clears part of a picture by drawing, with yet another shader to compile.
    if (isReflection) SetScissor(view);
    // The picture stays opaque, whatever is drawn into it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Equal depth must pass, because the backdrop lies at the very depth to which the buffer is
    // cleared.
    glDepthFunc(GL_LEQUAL);
    return target;
}

void GlRenderer::UploadScene(const DrawList& list, const Lighting& light) {
    const View& view = list.GetView();
    // With 60 degrees and a height of 1080 this is 1.73 * 540 = 935.
    const float pixelsPerMetre = std::abs(view.Projection[1][1]) * static_cast<float>(view.Size.y) / 2;
    const SceneBlock scene{view.Projection * view.WorldToView,
                           ClipToDirection(view),
                           Vec4(view.Eye, pixelsPerMetre),
                           Vec4(-Normalize(light.SunDirection), 0),
                           light.Sun,
                           light.SkyAmbient,
                           light.GroundAmbient};
    glBindBufferBase(GL_UNIFORM_BUFFER, kSceneBlock, _sceneBlock);
    Upload<SceneBlock>(GL_UNIFORM_BUFFER, {&scene, 1}, GL_STREAM_DRAW);

    // With room after the last item, because each binds a whole block.
    const auto size = static_cast<GLsizeiptr>(list.Rows().size_bytes());
    glBindBufferBase(GL_UNIFORM_BUFFER, kMatricesBlock, _matricesBlock);
    glBufferData(GL_UNIFORM_BUFFER, size + kMatricesBlockSize, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, size, list.Rows().data());
    _batches.Fill(list);
}

const Program& GlRenderer::Use(Shader shader) {
    std::optional<Program>& program = _programs[static_cast<std::size_t>(shader)];
    if (!program) program.emplace(shader);
    program->Use();
    return *program;
}

bool GlRenderer::BindTexture(const TexturePtr& texture) {
    if (!texture || texture->Pixels().IsEmpty()) return false;
    _textures.Get(texture->Key()).Bind(*texture);
    return true;
}

// Points come first and ignore portals and textures; a portal ignores the material's texture. Its
// surface must already hold its picture.
const Program& GlRenderer::UseProgramFor(const DrawList::Item& item) {
    if (item.Shape->Data().Kind == Topology::Points) {
        const Program& program = Use(Shader::Points);
        SetPointStyle(program, *item.Look, *item.Shape);
        return program;
    }
    if (item.Portal) {
        _surfaces.Get(item.Portal->Key).BindAsTexture();
        return Use(Shader::Portal);
    }
    const bool isTextured = BindTexture(item.Look->GetTexture());
    if (item.IsSkinned) return Use(isTextured ? Shader::TexturedSkin : Shader::Skin);
    return Use(isTextured ? Shader::TexturedMesh : Shader::Mesh);
}

// A mirrored mesh in a mirrored view comes out the right way round, so the winding depends on
// whether the two flags agree.
void GlRenderer::DrawMesh(const DrawList::Item& item, bool isViewInsideOut) {
    const Material& look = *item.Look;
    const Program& program = UseProgramFor(item);
    SetColors(program[Uniform::BaseColor], {look.GetColor()});
    SetColors(program[Uniform::Emission], {look.GetColor(kEmissionColor)});
    glUniform2f(program[Uniform::Style], look.IsLit, look.IsDoubleSided);
    SetBlending(look.IsTransparent);
    Switch(GL_CULL_FACE, !look.IsDoubleSided);
    // Drawn upside down, a clockwise triangle runs the other way.
    glFrontFace(item.IsInsideOut == isViewInsideOut ? GL_CCW : GL_CW);

    const MeshData& mesh = item.Shape->Data();
    _meshes.Get(item.Shape->Key(), mesh).Bind();
    // First counts rows of 16 bytes: row 16 lies at byte 256. A whole block is bound however few
    // rows the item has, hence the spare room that UploadScene leaves.
    glBindBufferRange(GL_UNIFORM_BUFFER, kMatricesBlock, _matricesBlock,
                      static_cast<GLintptr>(item.First * sizeof(Vec4)), kMatricesBlockSize);
    glDrawElementsInstanced(mesh.Kind == Topology::Points ? GL_POINTS : GL_TRIANGLES,
                            static_cast<GLsizei>(mesh.Indices.size()), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(item.Count));
}

void GlRenderer::DrawBatch(const DrawList::Item& item) {
    const bool isTextured = BindTexture(item.Picture);
    const bool isField = isTextured && item.Picture->GetSampling() == Sampling::DistanceField;
    const Program& program = Use(isField ? Shader::FieldBatch : isTextured ? Shader::TexturedBatch : Shader::Batch);
    glUniformMatrix4fv(program[Uniform::LocalToClip], 1, GL_FALSE, &item.LocalToClip[0][0]);
    SetBlending(true);
    glDisable(GL_CULL_FACE);
    // Between items, this alone changes the depth test. Hairlines belong to the foreground, after
    // the last mesh, so DrawMesh need not turn it on again.
    Switch(GL_DEPTH_TEST, !item.IsHairlines);

    _batches.Bind();
    glDrawElements(item.IsHairlines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(item.Count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(item.First * sizeof(std::uint32_t)));
}

void GlRenderer::DrawSky(const Lighting& light) {
    SetColors(Use(Shader::Sky)[Uniform::SkyColors], {light.Zenith, light.Horizon, light.Nadir});
    SetBlending(false);
    glDisable(GL_CULL_FACE);
    // One triangle without vertex data; the shader has to place the corners by their number.
    glBindVertexArray(_noVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::Blank(const Surface& surface, const glm::ivec2& size) {
    _display->MakeCurrent();
    _surfaces.Get(surface.Key).Bind(size, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::Read(const Surface& surface, Image& picture) {
    _display->MakeCurrent();
    const Framebuffer& source = _surfaces.Get(surface.Key);
    picture.Reshape(source.Size().x, source.Size().y);
    source.BindForReading();
    // Row 0 of the surface is the picture's top, so the rows arrive in the order in which an image
    // keeps them.
    glReadPixels(0, 0, picture.Width(), picture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.Bytes().data());
}

// Unlike Draw and Read, this expects the context to be current already.
void GlRenderer::Present(const Surface& surface) {
    const Framebuffer& source = _surfaces.Get(surface.Key);
    const glm::ivec2 size = source.Size();
    source.BindForReading();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Swaps top and bottom, because the window counts its rows from the bottom.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, size.y, size.x, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    _display->Present();
}

void GlRenderer::FreeOrphans() {
    // Taken before the sweep, so that a key that dies during it shows up as a new count next time.
    // With no new deaths, the context is not even made current.
    const std::uint64_t deaths = GpuKey::DeathCount();
    if (std::exchange(_deathsSeen, deaths) == deaths) return;
    _display->MakeCurrent();
    _meshes.FreeOrphans();
    _textures.FreeOrphans();
    _surfaces.FreeOrphans();
}

}  // namespace Kivra::Engine
