#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_object.h"

/// What the graphics device holds for the scene's objects. All of it needs the context to be current.
namespace Kivra::Engine::Gl {

/// Replaces the contents of the buffer that is bound to `target`.
template <class T>
void Upload(GLenum target, std::span<const T> values, GLenum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(values.size_bytes()), values.data(), usage);
}

/// The locations of the vertex shaders' inputs.
enum Attribute : GLuint { kPosition, kNormal, kColor, kUv, kBones, kWeights };

class MeshBuffers {
public:
    explicit MeshBuffers(const MeshData& mesh);

    void Bind() const { glBindVertexArray(_array); }

private:
    VertexArrayName _array;
    BufferName _vertices;
    BufferName _indices;
};

/// The batches of one picture.
class BatchBuffers {
public:
    BatchBuffers();

    void Fill(const DrawList& list) const;
    void Bind() const { glBindVertexArray(_array); }

private:
    VertexArrayName _array;
    BufferName _vertices;
    BufferName _indices;
};

class TextureStorage {
public:
    /// Uploads the pixels first, if they have changed.
    void Bind(const Texture& texture);

private:
    TextureName _name;
    std::uint64_t _version = 0;
};

/// A picture is stored with its top row first, as an Image is, so reading it back is a plain copy.
class Framebuffer {
public:
    /// Starts drawing into it, with that shape. Throws std::runtime_error when the device refuses.
    void Bind(const glm::ivec2& size, int samples);
    /// Ends the drawing.
    void Resolve() const;

    void BindForReading() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolved); }
    void BindAsTexture() const { glBindTexture(GL_TEXTURE_2D, _color); }
    const glm::ivec2& Size() const { return _size; }

private:
    struct Multisampled {
        FramebufferName Frame;
        RenderbufferName Color;
    };

    void Allocate(const glm::ivec2& size, int samples);

    FramebufferName _resolved;
    TextureName _color;
    RenderbufferName _depth;
    std::optional<Multisampled> _multisampled;
    glm::ivec2 _size{0, 0};
    int _samples = 0;
};

/// A `T` for each key that has been asked for and is still alive.
template <class T>
class Cache {
public:
    template <class... Args>
    T& Get(const GpuKey& key, const Args&... args) {
        auto found = _entries.find(key.Address());
        if (found == _entries.end()) found = _entries.try_emplace(key.Address(), key, args...).first;
        return found->second.Resource;
    }

    void FreeOrphans() {
        std::erase_if(_entries, [](const auto& entry) { return entry.second.Owner.expired(); });
    }
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        template <class... Args>
        explicit Entry(const GpuKey& key, const Args&... args) : Owner(key.Watch()), Resource(args...) {}

        std::weak_ptr<const void> Owner;
        T Resource;
    };

    std::unordered_map<const void*, Entry> _entries;
};

}  // namespace Kivra::Engine::Gl
