#pragma once

#include <stdexcept>
#include <vector>

#include "demo/common/core/component_logging.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene.h"

namespace Kivra::Common {

/// The base of a manager `T`, of which a scene has one. The first to wake is the instance until it is destroyed. A
/// second one throws from its Awake and stays disabled, and nothing that happens to it affects the first.
///
/// Each scene has its own instance, so that a server and its headsets can share a process. Main thread only.
template <class T>
class SingletonComponent : public Engine::Component {
public:
    /// Of the current scene; empty when it has none.
    static Engine::Ref<T> Instance() {
        for (const Engine::Ref<T>& each : _registered) {
            if (each && &each->GetScene() == &Engine::Scene::Current()) return each;
        }
        return nullptr;
    }
    /// Of a given scene. A component that asks from its OnDestroy should use this with its own.
    static Engine::Ref<T> InstanceIn(const Engine::Scene& scene) {
        for (const Engine::Ref<T>& each : _registered) {
            if (each && &each->GetScene() == &scene) return each;
        }
        return nullptr;
    }
    static bool Exists() { return static_cast<bool>(Instance()); }

protected:
    /// In place of Awake, once the component is the instance.
    virtual void OnAwake() {}

private:
    void Awake() final {
        LogWakingUp(*this);
        if (InstanceIn(GetScene())) {
            SetEnabled(false);
            throw Exception<std::logic_error>(*this, "{0}: singleton instance already exist [{1}]",
                                              Engine::ShortTypeName<T>(), GetNode().Name());
        }
        std::erase_if(_registered, [](const Engine::Ref<T>& each) { return !each; });
        _registered.emplace_back(static_cast<T*>(this));
        OnAwake();
    }

    static inline std::vector<Engine::Ref<T>> _registered;
};

}  // namespace Kivra::Common
