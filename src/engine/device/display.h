#pragma once

namespace Kivra::Engine {

/// Where OpenGL ES 3 can draw: a window, or nothing that anybody sees. Main thread only.
class IDisplay {
public:
    virtual ~IDisplay() = default;

    /// True when the main camera's picture is wanted every frame.
    virtual bool IsVisible() const = 0;
    /// Makes the context current, and creates it on the first call. Throws std::runtime_error when it cannot.
    virtual void MakeCurrent() = 0;
    /// Shows what the default framebuffer holds.
    virtual void Present() = 0;
};

}  // namespace Kivra::Engine
