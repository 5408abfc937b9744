/*
 * Ties the life of an OpenGL object to a C++ one: construction generates a name, destruction
 * deletes it, and copying is barred so that no name is deleted twice.
 */
#pragma once

#include <GLES3/gl3.h>

namespace Kivra::Engine::Gl {

/// Owns one name of the current context.
template <auto Generate, auto Delete>
class Name {
public:
    Name() { Generate(1, &_name); }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    // The context that the name belongs to must be current again.
    ~Name() { Delete(1, &_name); }

    operator GLuint() const { return _name; }

private:
    GLuint _name = 0;
};

using BufferName = Name<glGenBuffers, glDeleteBuffers>;
using FramebufferName = Name<glGenFramebuffers, glDeleteFramebuffers>;
using RenderbufferName = Name<glGenRenderbuffers, glDeleteRenderbuffers>;
using TextureName = Name<glGenTextures, glDeleteTextures>;
using VertexArrayName = Name<glGenVertexArrays, glDeleteVertexArrays>;

}  // namespace Kivra::Engine::Gl
