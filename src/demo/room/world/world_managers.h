#pragma once

#include "demo/common/components/constraints.h"
#include "demo/common/core/singleton_component.h"
#include "engine/render/planar_mirror.h"

namespace Kivra::Tavro::Managers {

/// Keeps the demonstration's world on the first anchor, so that all headsets have it in the same place of the real
/// room. Without an anchor it stays where it is.
class DemoAnchoringManager final : public Common::SingletonComponent<DemoAnchoringManager> {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::Node> WorldRoot;

    /// The first anchor, if there is one.
    static Engine::Ref<Engine::Node> GetAnchor();

private:
    void OnAwake() override;
    void Update() override;

    Engine::Ref<Constraints::ConstrainTransform> _constraints;
};

/// Keeps the mirror out of the first picture, which has enough to do.
class DemoMirrorManager final : public Common::SingletonComponent<DemoMirrorManager> {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::PlanarMirror> Mirror;

private:
    void OnAwake() override;

    Engine::Routine EnableMirrorNextFrame();
};

}  // namespace Kivra::Tavro::Managers
