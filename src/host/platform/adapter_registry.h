#pragma once

#include <concepts>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/type_name.h"
#include "engine/scene/scene.h"
#include "host/platform/platform_type.h"

namespace Kivra::Stage::SDK {
namespace Detail {

void LogRegistering(std::string_view kind, PlatformType platform, std::string_view className);
void LogNotFound(std::string_view kind, PlatformType platform);
void LogGenerating(std::string_view kind, std::string_view className);
void LogGenerationFailed(std::string_view kind, PlatformType platform, const std::exception_ptr& failure);
[[noreturn]] void ThrowAlreadyRegistered(std::string_view kind, PlatformType platform);

}  // namespace Detail

/// Which class of adapter `T` each platform uses, and the one adapter that is made on first use. It belongs to the
/// current scene, and lets go of the adapter after the scene's last node. Main thread only.
///
/// A factory is this template with its rules, and lives beside its adapter type:
///
///     using HandsAdapterFactory = AdapterRegistry<IHandsAdapter>;
///     template <>
///     HandsAdapterFactory::Rules HandsAdapterFactory::GetRules();  // {"Hands", ClassOf<EmptyHandsAdapter>()}
template <class T>
class AdapterRegistry final : public Engine::System {
public:
    explicit AdapterRegistry(Engine::Scene&) {}

    /// Throws std::invalid_argument when the platform has a class already, unless the rules let the later one win.
    template <std::derived_from<T> Concrete>
    static void Register(PlatformType platform) {
        const Rules rules = GetRules();
        const AdapterClass adapterClass = ClassOf<Concrete>();
        Detail::LogRegistering(rules.Kind, platform, adapterClass.Name);
        auto& classes = Current()._classes;
        if (classes.contains(platform) && !rules.LaterReplaces) Detail::ThrowAlreadyRegistered(rules.Kind, platform);
        classes[platform] = adapterClass;
    }

    /// The adapter, which the first call makes for the scene's platform.
    static std::shared_ptr<T> GetAdapter() {
        return Current()._adapter ? Current()._adapter : GetAdapter(ScenePlatform());
    }

    /// The first caller decides: later ones get the same adapter, whatever platform they name.
    static std::shared_ptr<T> GetAdapter(PlatformType platform) {
        AdapterRegistry& registry = Current();
        if (!registry._adapter) registry._adapter = registry.GeneratePlatformAdapter(platform);
        return registry._adapter;
    }

private:
    struct AdapterClass {
        std::string Name;
        std::shared_ptr<T> (*Make)() = nullptr;
    };

    struct Rules {
        /// As the log lines spell it: "Camera".
        std::string_view Kind;
        /// For a platform without a class.
        AdapterClass Default;
        /// A second class for a platform replaces the first.
        bool LaterReplaces = false;
        /// A constructor's failure is logged and the default taken. Otherwise it reaches the caller, and the next one
        /// tries again.
        bool FallsBackOnFailure = false;
    };

    static Rules GetRules();

    template <class Concrete>
    static AdapterClass ClassOf() {
        return {Engine::ShortTypeName<Concrete>(), []() -> std::shared_ptr<T> { return std::make_shared<Concrete>(); }};
    }

    static AdapterRegistry& Current() { return Engine::Scene::Current().Use<AdapterRegistry>(); }

    std::shared_ptr<T> GeneratePlatformAdapter(PlatformType platform) const {
        const Rules rules = GetRules();
        const auto registered = _classes.find(platform);
        if (registered == _classes.end()) Detail::LogNotFound(rules.Kind, platform);
        const AdapterClass& chosen = registered == _classes.end() ? rules.Default : registered->second;
        Detail::LogGenerating(rules.Kind, chosen.Name);
        try {
            return chosen.Make();
        } catch (...) {
            if (!rules.FallsBackOnFailure) throw;
            Detail::LogGenerationFailed(rules.Kind, platform, std::current_exception());
            return rules.Default.Make();
        }
    }

    std::map<PlatformType, AdapterClass> _classes;
    std::shared_ptr<T> _adapter;
};

}  // namespace Kivra::Stage::SDK
