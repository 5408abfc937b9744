/*
 * Draws skinned characters with direct OpenGL ES calls. The constructor compiles the program,
 * uploads the mesh, creates the framebuffer and sets the state; Draw then uploads one palette and
 * issues one draw call per character before it reads the pixels back. Everything stays bound
 * between calls, so the context current during construction must be current for each Draw as well.
 */
#include "bare_loop.h"

#include <cstddef>

namespace Kivra::Bench {
namespace {

// The size of the bones array must equal BareLoop::kBones. Light never falls below 0.4, so a
// covered pixel has a red byte of about 102 or more, which lets a caller tell it from the black
// background.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in ivec4 index;
layout(location = 3) in vec4 weight;
uniform mat4 worldToClip;
uniform mat4 bones[60];
out float light;
void main() {
    mat4 m = bones[index.x] * weight.x + bones[index.y] * weight.y + bones[index.z] * weight.z + bones[index.w] * weight.w;
    light = 0.4 + 0.6 * max(dot(normalize(mat3(m) * normal), vec3(0.0, 0.6, -0.8)), 0.0);
    gl_Position = worldToClip * (m * vec4(position, 1.0));
})";

constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in float light;
out vec4 pixel;
void main() { pixel = vec4(vec3(light), 1.0); })";

GLuint UseProgram() {
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair(GL_VERTEX_SHADER, kVertex), std::pair(GL_FRAGMENT_SHADER, kFragment)}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    return program;
}

// Leaves the new buffer bound, which the attribute calls after it depend on.
template <class T>
void BindNewBuffer(GLenum target, const std::vector<T>& values) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    glBufferData(target, std::ssize(values) * sizeof(T), values.data(), GL_STATIC_DRAW);
}

// Each attribute call records the array buffer bound at that moment, so a buffer has to be bound
// right before its own attributes. The index buffer stays bound for glDrawElements.
void BindMesh(const Engine::MeshData& mesh) {
    using Engine::BoneWeights;
    BindNewBuffer(GL_ARRAY_BUFFER, mesh.Positions);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    BindNewBuffer(GL_ARRAY_BUFFER, mesh.Normals);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    BindNewBuffer(GL_ARRAY_BUFFER, mesh.Skin);
    // The integer variant hands the indices to the shader's ivec4 unconverted; the other one would
    // turn them into floats.
    glVertexAttribIPointer(2, 4, GL_INT, sizeof(BoneWeights), nullptr);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(BoneWeights),
                          reinterpret_cast<const void*>(offsetof(BoneWeights, Weights)));
    BindNewBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
    for (GLuint attribute = 0; attribute < 4; ++attribute) glEnableVertexAttribArray(attribute);
}

void BindTarget(int width, int height) {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    for (const auto& [attachment, format] :
         {std::pair(GL_COLOR_ATTACHMENT0, GL_RGBA8), std::pair(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24)}) {
        // The name can be reused because the framebuffer stays bound and is not named again.
        glGenRenderbuffers(1, &name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
    }
    glViewport(0, 0, width, height);
}

}  // namespace

BareLoop::BareLoop(const Engine::MeshData& mesh, const Engine::Mat4& worldToClip, int width, int height)
    : _pixels(width, height), _indexCount(static_cast<GLsizei>(mesh.Indices.size())) {
    const GLuint program = UseProgram();
    _bones = glGetUniformLocation(program, "bones");
    // Uniforms go to the program in use, so UseProgram has to come first.
    glUniformMatrix4fv(glGetUniformLocation(program, "worldToClip"), 1, GL_FALSE, &worldToClip[0][0]);
    BindMesh(mesh);
    BindTarget(width, height);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
}

// The returned image is a member that the next Draw overwrites.
const Engine::Image& BareLoop::Draw(std::span<const Palette> characters) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Palette& palette : characters) {
        glUniformMatrix4fv(_bones, kBones, GL_FALSE, &palette[0][0][0]);
        glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    }
    // Reading back waits for the drawing to finish, so a caller's timing includes the rasterising.
    glReadPixels(0, 0, _pixels.Width(), _pixels.Height(), GL_RGBA, GL_UNSIGNED_BYTE, _pixels.Bytes().data());
    return _pixels;
}

}  // namespace Kivra::Bench
