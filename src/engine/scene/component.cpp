/*
 * Takes a component from Awake through enabling and disabling to OnDestroy. Refresh compares what
 * the component should be doing with what its flags say, and calls back only on a difference.
 * Flags change before their callback runs, so a callback that leads back here finds the new state
 * and is not repeated.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/reflection/class_info.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {

const std::string& Component::ClassName() const { return Class().Name(); }
Scene& Component::GetScene() const { return _node->GetScene(); }
const FrameTime& Component::Time() const { return GetScene().Time(); }

void Component::SetEnabled(bool enabled) {
    // Before Awake only the flag is kept; the Refresh that wakes the component reads it then.
    if (std::exchange(_isEnabled, enabled) != enabled && _isAwake) Refresh();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (_isRetired || !_node->IsActiveInHierarchy()) {
        Log::Error(fmt::format("{} cannot start a routine: '{}' is not active.", ClassName(), _node->Name()));
        return {};
    }
    _hasRoutines = true;
    return GetScene()._routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { GetScene()._routines.Stop(id); }

void Component::StopAllRoutines() {
    if (std::exchange(_hasRoutines, false)) GetScene()._routines.StopAll(*this);
}

void Component::Destroy() { GetScene()._doomed.emplace_back(this); }

void Component::DestroyImmediate() {
    // Callbacks run while the node still holds the component; Bury then takes it out.
    Retire();
    _node->Bury(*this);
}

void Component::Wake() {
    if (_isAwake || _isRetired || !_node->IsActiveInHierarchy() || _node->_isDying) return;
    _isAwake = true;
    GetScene().Enlist(*this);
    _isWaking = true;
    Call(&Component::Awake);
    _isWaking = false;
}

void Component::Refresh() {
    // During loading, a component that has not woken is only noted, so no Awake runs from here.
    if (GetScene()._isLoading && !_isAwake) {
        GetScene()._loaded.push_back(this);
        return;
    }
    Wake();
    if (!_node->IsActiveInHierarchy()) StopAllRoutines();
    // If Awake calls SetEnabled(false), the inner Refresh stops at _isWaking, and the outer one
    // then finds the component disabled: neither OnEnable nor OnDisable runs.
    const bool shouldRun = _isAwake && !_isWaking && !_isRetired && _isEnabled && _node->IsActiveInHierarchy();
    if (std::exchange(_isRunning, shouldRun) == shouldRun) return;
    if (shouldRun && !_isStarted) GetScene()._unstarted.emplace_back(this);
    Call(shouldRun ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Retire() {
    // Either callback may destroy the component again; whichever call gets there first delivers the rest.
    _isRetired = true;
    StopAllRoutines();
    if (std::exchange(_isRunning, false)) Call(&Component::OnDisable);
    if (std::exchange(_isAwake, false)) Call(&Component::OnDestroy);
}

void Component::Call(void (Component::*callback)()) {
    RunGuarded([&] { (this->*callback)(); });
}

}  // namespace Kivra::Engine
