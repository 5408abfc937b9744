#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <span>

#include "engine/image/image.h"
#include "engine/render/mesh.h"

namespace Kivra::Bench {

/// The floor for the renderer: the least OpenGL that draws lit, skinned copies of one mesh and reads them back. It
/// sets its state once, so it needs a context of its own, and leaves its names to go with that context.
class BareLoop {
public:
    static constexpr int kBones = 60;
    using Palette = std::array<Engine::Mat4, kBones>;

    BareLoop(const Engine::MeshData& mesh, const Engine::Mat4& worldToClip, int width, int height);

    const Engine::Image& Draw(std::span<const Palette> characters);

private:
    Engine::Image _pixels;
    GLsizei _indexCount;
    GLint _bones;
};

}  // namespace Kivra::Bench
