/*
 * Builds one linked program for each Shader value. The constructor picks a recipe by the enum's
 * number, compiles its two stages from shared source pieces, links them, and then either throws
 * with the logs or fills in what drawing needs: the block bindings and the uniform locations. Both
 * tables here are matched to their enums by position alone, so they have to change together with
 * program.h.
 */
#include "engine/render/gl/program.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/render/gl/shader_sources.h"

namespace Kivra::Engine::Gl {
namespace {

struct Recipe {
    std::string_view Vertex;
    std::string_view Fragment;
    std::string_view Defines;
};

// In the order of Shader: Portal is 4 and takes the fifth row. A missing row would still compile,
// and leave an empty recipe at the end.
constexpr std::array<Recipe, kShaderCount> kRecipes{{
    {kMeshVertex, kSurfaceFragment, ""},
    {kMeshVertex, kSurfaceFragment, "#define TEXTURED"},
    {kMeshVertex, kSurfaceFragment, "#define SKINNED"},
    {kMeshVertex, kSurfaceFragment, "#define SKINNED\n#define TEXTURED"},
    {kMeshVertex, kSurfaceFragment, "#define PORTAL"},
    {kPointVertex, kSurfaceFragment, "#define POINTS"},
    {kBatchVertex, kSurfaceFragment, ""},
    {kBatchVertex, kSurfaceFragment, "#define TEXTURED"},
    {kBatchVertex, kFieldFragment, ""},
    {kSkyVertex, kSkyFragment, ""},
}};

// In the order of Uniform. An array goes by its bare name, which finds its first element.
constexpr std::array<const char*, kUniformCount> kUniformNames{
    "baseColor", "emission", "style", "pointColors", "pointSizes", "pointIndices", "localToClip", "skyColors"};

/// Answers the compiler's remarks.
std::string Attach(GLuint program, GLenum stage, std::string_view defines, std::string_view prelude,
                   std::string_view body) {
    // The version has to be the first line, and the defines have to come before any #ifdef that
    // tests them. Fragment shaders have no default precision for floats, so one is set for both
    // stages.
    const std::string source = fmt::format("#version 300 es\n{}\nprecision highp float;\n{}{}", defines, prelude, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // A failed compile is not reported here: it makes the link fail, and the constructor then
    // joins these remarks to its error.
    char remarks[1024] = "";
    glGetShaderInfoLog(shader, sizeof remarks, nullptr, remarks);
    glAttachShader(program, shader);
    // An attached shader is only marked by this, and goes when the program does.
    glDeleteShader(shader);
    return remarks;
}

void BindBlock(GLuint program, const char* name, Block binding) {
    const GLuint index = glGetUniformBlockIndex(program, name);
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
}

}  // namespace

Program::Program(Shader shader) : _name(glCreateProgram()) {
    const Recipe& recipe = kRecipes[static_cast<std::size_t>(shader)];
    const std::string remarks = Attach(_name, GL_VERTEX_SHADER, recipe.Defines, kVertexPrelude, recipe.Vertex) +
                                Attach(_name, GL_FRAGMENT_SHADER, recipe.Defines, "", recipe.Fragment);
    glLinkProgram(_name);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(_name, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        char reason[1024] = "";
        glGetProgramInfoLog(_name, sizeof reason, nullptr, reason);
        // The destructor does not run for an object whose constructor throws, so the name is freed
        // here.
        glDeleteProgram(_name);
        throw std::runtime_error(fmt::format("A shader does not compile: {}{}", remarks, reason));
    }
    // The bindings belong to the program, so setting them once after linking is enough.
    BindBlock(_name, "Scene", kSceneBlock);
    BindBlock(_name, "Matrices", kMatricesBlock);
    for (std::size_t i = 0; i < kUniformCount; ++i) _locations[i] = glGetUniformLocation(_name, kUniformNames[i]);
}

}  // namespace Kivra::Engine::Gl
