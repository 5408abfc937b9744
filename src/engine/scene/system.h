#pragma once

namespace Kivra::Engine {

/// A part of the engine that works on the whole scene, such as the physics or the renderer. Scene::Use makes it when
/// it is first needed, so a scene pays only for what it uses. It outlives every node.
class System {
public:
    virtual ~System() = default;

    /// Before anything else in the frame; the place to take in input and network messages.
    virtual void BeginFrame() {}
    /// After the components' FixedUpdate.
    virtual void FixedStep() {}
    /// After the components' Update and the routines, before their LateUpdate.
    virtual void Update() {}
    /// After the components' LateUpdate, before the end-of-frame routines.
    virtual void Draw() {}
    /// After the end-of-frame routines.
    virtual void EndFrame() {}
};

}  // namespace Kivra::Engine
