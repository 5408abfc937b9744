/*
 * Moves meshes, batches and textures into OpenGL objects, and manages the framebuffers that
 * pictures are drawn into. Vertex layouts are recorded once in a vertex array, after which only
 * buffer contents change. Textures and framebuffers are brought up to date when they are bound: a
 * texture when its version differs, a framebuffer when its size or sample count does. A
 * multisampled framebuffer has to be resolved before its picture can be read or used as a texture.
 */
#include "engine/render/gl/resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Kivra::Engine::Gl {
namespace {

/// Every mesh has this one layout: a driver compiles a shader anew for each layout that it meets, in mid-frame.
struct MeshVertex {
    Vec3 Position = kZero;
    Vec3 Normal = kUp;
    Color Tint = kWhite;
    Vec2 Uv{0, 0};
    BoneWeights Skin;
};

// Positions set the vertex count. A shorter or empty array leaves the defaults of MeshVertex in
// place, so a mesh without colours comes out in kWhite. No array may be longer than Positions,
// because spread writes without a check.
std::vector<MeshVertex> Interleave(const MeshData& mesh) {
    std::vector<MeshVertex> vertices(mesh.Positions.size());
    const auto spread = [&](const auto& values, auto field) {
        for (std::size_t i = 0; i < values.size(); ++i) vertices[i].*field = values[i];
    };
    spread(mesh.Positions, &MeshVertex::Position);
    spread(mesh.Normals, &MeshVertex::Normal);
    spread(mesh.Colors, &MeshVertex::Tint);
    spread(mesh.Uvs, &MeshVertex::Uv);
    spread(mesh.Skin, &MeshVertex::Skin);
    return vertices;
}

template <class Vertex>
void DescribeFloats(Attribute attribute, int count, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    // This records whichever buffer is bound to GL_ARRAY_BUFFER now, and the pointer is really an
    // offset into it.
    glVertexAttribPointer(attribute, count, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

/// Binds the buffers, and describes what the two kinds of vertex have in common.
template <class Vertex>
void SetUpArray(GLuint array, GLuint vertices, GLuint indices) {
    // The array comes first because it remembers the index buffer that is bound after it.
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    DescribeFloats<Vertex>(kPosition, 3, offsetof(Vertex, Position));
    DescribeFloats<Vertex>(kColor, 4, offsetof(Vertex, Tint));
    DescribeFloats<Vertex>(kUv, 2, offsetof(Vertex, Uv));
}

void SetSampling(GLint wrap, GLint shrinking, GLint growing) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrinking);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, growing);
}

void AttachRenderbuffer(GLuint buffer, GLenum attachment, GLenum format, const glm::ivec2& size, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

}  // namespace

MeshBuffers::MeshBuffers(const MeshData& mesh) {
    constexpr std::size_t kSkin = offsetof(MeshVertex, Skin);
    SetUpArray<MeshVertex>(_array, _vertices, _indices);
    DescribeFloats<MeshVertex>(kNormal, 3, offsetof(MeshVertex, Normal));
    DescribeFloats<MeshVertex>(kWeights, 4, kSkin + offsetof(BoneWeights, Weights));
    glEnableVertexAttribArray(kBones);
    // The shader reads bones as ivec4, which needs the integer form of this call; the other one
    // would supply floats.
    glVertexAttribIPointer(kBones, 4, GL_INT, sizeof(MeshVertex),
                           reinterpret_cast<const void*>(kSkin + offsetof(BoneWeights, Bones)));
    // Both uploads go to the buffers that SetUpArray left bound.
    Upload<MeshVertex>(GL_ARRAY_BUFFER, Interleave(mesh), GL_STATIC_DRAW);
    Upload<std::uint32_t>(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices, GL_STATIC_DRAW);
}

BatchBuffers::BatchBuffers() { SetUpArray<BatchVertex>(_array, _vertices, _indices); }

void BatchBuffers::Fill(const DrawList& list) const {
    if (list.Indices().empty()) return;
    // Brings back the index buffer too, but not GL_ARRAY_BUFFER, which is no part of a vertex
    // array and is bound separately.
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    Upload(GL_ARRAY_BUFFER, list.Vertices(), GL_STREAM_DRAW);
    Upload(GL_ELEMENT_ARRAY_BUFFER, list.Indices(), GL_STREAM_DRAW);
}

void TextureStorage::Bind(const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, _name);
    // Stores the new version while comparing the old one. As _version starts at 0, a texture has
    // to arrive with another version to be uploaded at all.
    if (std::exchange(_version, texture.Version()) == texture.Version()) return;

    const Image& image = texture.Pixels();
    const bool isGray = image.Format() == PixelFormat::Gray;
    // Rows are packed without gaps. Under the default alignment of 4, a gray row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, isGray ? GL_R8 : GL_RGBA8, image.Width(), image.Height(), 0,
                 isGray ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    // A gray image reads as white with its value as alpha. The colour case is set as well, since
    // the texture keeps its swizzle and a later version may have another format.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, isGray ? GL_ONE : GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, isGray ? GL_ONE : GL_GREEN);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, isGray ? GL_ONE : GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, isGray ? GL_RED : GL_ALPHA);
    // Mipmaps are made from the level just uploaded. The other case must not use a mipmap filter,
    // because a texture without its smaller levels is incomplete.
    if (texture.GetSampling() == Sampling::Tiled) {
        SetSampling(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
        glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        SetSampling(GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR);
    }
}

void Framebuffer::Bind(const glm::ivec2& size, int samples) {
    if (size != _size || samples != _samples) Allocate(size, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampled ? _multisampled->Frame : _resolved);
}

void Framebuffer::Allocate(const glm::ivec2& size, int samples) {
    // If the allocation throws, the size stays at zero, so the next Bind with a real size tries
    // again.
    _size = {0, 0};
    _multisampled.reset();
    BindAsTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(GL_CLAMP_TO_EDGE, GL_NEAREST, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolved);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    // An earlier allocation may have attached the depth buffer here. If that becomes multisampled,
    // it no longer matches this single-sampled colour, and Resolve would have an incomplete
    // target.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);

    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    // With a limit of 4, a request for 8 gets 4. A request for 1 or less gets 0, and drawing goes
    // straight into the texture.
    const int granted = samples > 1 ? std::min(samples, mostSamples) : 0;
    if (granted > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, _multisampled.emplace().Frame);
        AttachRenderbuffer(_multisampled->Color, GL_COLOR_ATTACHMENT0, GL_RGBA8, size, granted);
    }
    // Goes to whichever framebuffer was bound last: the multisampled one if there is one,
    // otherwise _resolved.
    AttachRenderbuffer(_depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, granted);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(fmt::format("The graphics device cannot draw {} x {} pixels.", size.x, size.y));
    }
    _size = size;
    // Keeps the count that was asked for, not the one granted; otherwise a request above the limit
    // would allocate again at every Bind.
    _samples = samples;
}

void Framebuffer::Resolve() const {
    if (!_multisampled) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled->Frame);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved);
    // Resolving samples needs equal rectangles on both sides. Depth is left behind, as only the
    // colour is read later.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace Kivra::Engine::Gl
