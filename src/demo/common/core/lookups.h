#pragma once

#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene.h"

// Finding components in a scene, and saying so in the log. Main thread only.
namespace Kivra::Common::inline Extensions {

// Each of these five answers its argument.

template <class T>
Engine::Ref<T> ThrowIfNull(Engine::Ref<T> entry) {
    if (entry) return entry;
    throw Engine::NullReferenceError("expected object of " + Engine::ShortTypeName<T>() + " but entry was null");
}

/// The line is an Info line: what is optional may well be missing.
template <class T>
Engine::Ref<T> LogNullWarning(Engine::Ref<T> entry) {
    if (!entry) Engine::Log::Info("Entry Missing: " + Engine::ShortTypeName<T>());
    return entry;
}

template <class T>
Engine::Ref<T> LogEntryFound(Engine::Ref<T> entry) {
    if (entry) Engine::Log::Info("Entry Found: " + Engine::ShortTypeName<T>());
    return entry;
}

template <class T>
std::vector<Engine::Ref<T>> LogEmptyWarning(std::vector<Engine::Ref<T>> entries) {
    if (entries.empty()) {
        Engine::Log::Warning("expected collection of " + Engine::ShortTypeName<T>() +
                             " instances with at least one item but entry was empty");
    }
    return entries;
}

template <class T>
std::vector<Engine::Ref<T>> LogTotalFound(std::vector<Engine::Ref<T>> entries) {
    Engine::Log::Info("Entry Found: Type=" + Engine::ShortTypeName<T>() + ", Count=" + std::to_string(entries.size()));
    return entries;
}

}  // namespace Kivra::Common::inline Extensions

/// These throw NullReferenceError when there is no such component.
namespace Kivra::Common::FindEssentialComponentInScene {

template <class T>
Engine::Ref<T> ActiveOnly(const Engine::Scene& scene = Engine::Scene::Current()) {
    return LogEntryFound(ThrowIfNull(scene.FindComponent<T>(Engine::Search::ActiveOnly)));
}

template <class T>
Engine::Ref<T> All(const Engine::Scene& scene = Engine::Scene::Current()) {
    return LogEntryFound(ThrowIfNull(scene.FindComponent<T>(Engine::Search::IncludeInactive)));
}

}  // namespace Kivra::Common::FindEssentialComponentInScene

namespace Kivra::Common::FindOptionalComponentInScene {

/// On an active node, or none.
template <class T>
Engine::Ref<T> Perform(const Engine::Scene& scene = Engine::Scene::Current()) {
    return LogEntryFound(LogNullWarning(scene.FindComponent<T>()));
}

}  // namespace Kivra::Common::FindOptionalComponentInScene

namespace Kivra::Common::FindOptionalComponentsInScene {

/// On active nodes.
template <class T>
std::vector<Engine::Ref<T>> Perform(const Engine::Scene& scene = Engine::Scene::Current()) {
    return LogTotalFound(LogEmptyWarning(scene.FindComponents<T>()));
}

}  // namespace Kivra::Common::FindOptionalComponentsInScene

namespace Kivra::Common::inline Extensions {

/// The first in the asker's scene, active or not. Throws NullReferenceError when there is none.
template <class T>
Engine::Ref<T> GetSceneComponent(const Engine::Component& asker) {
    return FindEssentialComponentInScene::All<T>(asker.GetScene());
}

template <class T>
std::vector<Engine::Ref<T>> GetActiveSceneComponents(const Engine::Component& asker) {
    return asker.GetScene().FindComponents<T>(Engine::Search::ActiveOnly);
}

template <class T>
std::vector<Engine::Ref<T>> GetAllSceneComponents(const Engine::Component& asker) {
    return asker.GetScene().FindComponents<T>(Engine::Search::IncludeInactive);
}

}  // namespace Kivra::Common::inline Extensions
