/*
 * Names the shader variants and their uniforms, and owns a linked program whose uniform locations
 * are looked up once. Use has to come before setting a uniform through operator[], because OpenGL
 * sets uniforms on the current program.
 */
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>

namespace Kivra::Engine::Gl {

// Sky stays last, since kShaderCount is worked out from it: 9 + 1 = 10.
enum class Shader { Mesh, TexturedMesh, Skin, TexturedSkin, Portal, Points, Batch, TexturedBatch, FieldBatch, Sky };
inline constexpr std::size_t kShaderCount = static_cast<std::size_t>(Shader::Sky) + 1;

enum class Uniform {
    BaseColor,
    Emission,
    Style,
    PointColors,
    PointSizes,
    PointIndices,
    LocalToClip,

    SkyColors
};
inline constexpr std::size_t kUniformCount = static_cast<std::size_t>(Uniform::SkyColors) + 1;

/// Where the uniform blocks are bound.
enum Block : GLuint { kSceneBlock, kMatricesBlock };

class Program {
public:
    /// Throws std::runtime_error with the compiler's words.
    explicit Program(Shader shader);
    // A copy would delete the same name twice.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(_name); }

    void Use() const { glUseProgram(_name); }
    // Gives -1 for a uniform that the shader lacks, which glUniform calls ignore.
    GLint operator[](Uniform uniform) const { return _locations[static_cast<std::size_t>(uniform)]; }

private:
    GLuint _name;
    std::array<GLint, kUniformCount> _locations{};
};

}  // namespace Kivra::Engine::Gl
