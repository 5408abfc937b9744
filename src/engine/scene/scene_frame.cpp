/*
 * Runs the frames of a scene and takes it down. Step sets the time and calls components and
 * systems phase by phase, through lists that Enlist fills by what each component's class
 * implements. Destruction has two stages: DestroyDoomed carries out the requests, and FreeBuried
 * releases the memory at the end of the frame. In between, the lists may still hold pointers to
 * destroyed components, which the loops rely on.
 */
#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

/// After a stall the fixed steps catch up this far and no further, or a slow frame would cause a slower one.
constexpr double kMaxCatchUpSeconds = 1.0 / 3;
/// Keeps the rounding of summed frame times from putting a step off to the next frame.
constexpr double kStepTolerance = 1e-7;

Scene* currentScene = nullptr;

}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)) { currentScene = this; }

Scene::~Scene() {
    // This scene is the current one while its parts are destroyed, so code they run reaches it
    // through Current. Afterwards the former one returns, unless it was this.
    Scene* const previous = std::exchange(currentScene, this);
    // A dying component may still create nodes.
    while (Node* root = _roots.Last ? _roots.Last : _blueprints.Last) {
        root->DestroyImmediate();
        // Freeing waits until the roots are gone, then follows each destruction, so nodes made by
        // a destructor are seen by the loop condition.
        if (!_roots.Last) FreeBuried();
    }
    FreeBuried();
    while (!_systems.empty()) {
        // Taken off the list before it dies, so its destructor does not find itself among the
        // systems.
        const std::unique_ptr<System> last = std::move(_systems.back());
        _systems.pop_back();
    }
    currentScene = previous == this ? nullptr : previous;
}

Scene& Scene::Current() {
    if (!currentScene) throw NullReferenceError("There is no scene.");
    return *currentScene;
}

void Scene::Step(double deltaSeconds) {
    if (_isLoading || std::exchange(_isStepping, true)) throw std::logic_error("The scene cannot be stepped now.");
    currentScene = this;
    const FrameTime frame{_time.Now + deltaSeconds, static_cast<float>(deltaSeconds), _time.FrameCount + 1};

    _time = frame;
    RunStarts();
    Run(&System::BeginFrame);
    RunFixedSteps(frame.Now);

    // The fixed steps have put their own time and delta into _time; the updates need those of the
    // frame again.
    _time = frame;
    Run(_updaters, &Component::Update);
    _routines.RunAfterUpdates();
    Run(&System::Update);
    Run(_lateUpdaters, &Component::LateUpdate);
    Run(&System::Draw);
    _routines.RunAtEndOfFrame();
    Run(&System::EndFrame);

    DestroyDoomed();
    FreeBuried();
    _isStepping = false;
}

void Scene::RunFixedSteps(double until) {
    // A jump from 1.0 to 2.0 seconds moves _fixedTime to about 1.67, and the steps in between are
    // dropped. What is less than a step stays over for the next frame.
    _fixedTime = std::max(_fixedTime, until - kMaxCatchUpSeconds);
    while (_fixedTime + kFixedStep <= until + kStepTolerance) {
        _fixedTime += kFixedStep;
        _time.Now = _fixedTime;
        _time.Delta = static_cast<float>(kFixedStep);
        Run(_fixedUpdaters, &Component::FixedUpdate);
        Run(&System::FixedStep);
    }
}

// The loops below go by index, because a callback may add to the list that is being walked.

void Scene::RunStarts() {
    for (std::size_t i = 0; i < _unstarted.size(); ++i) {
        Component* component = _unstarted[i].Get();
        // The mark is set before the call and just for components that do start, so a second entry
        // for the same one is skipped.
        if (!component || !component->_isRunning || std::exchange(component->_isStarted, true)) continue;
        component->Call(&Component::Start);
    }
    _unstarted.clear();
}

void Scene::Run(const std::vector<Component*>& components, Callback callback) {
    // Gives components that were added since the last phase their Start before their first
    // callback. One added during the loop below is not started yet and is passed over.
    RunStarts();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component._isRunning && component._isStarted) component.Call(callback);
    }
}

void Scene::Run(void (System::*phase)()) {
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        RunGuarded([&] { (*_systems[i].*phase)(); });
    }
}

void Scene::Enlist(Component& component) {
    if (component._kind->HasFixedUpdate) _fixedUpdaters.push_back(&component);
    if (component._kind->HasUpdate) _updaters.push_back(&component);
    if (component._kind->HasLateUpdate) _lateUpdaters.push_back(&component);
}

void Scene::SetPaused(bool paused) {
    if (std::exchange(_isPaused, paused) == paused) return;
    Notify([paused](Component& component) { component.OnPause(paused); });
}

void Scene::NotifyQuit() {
    Notify([](Component& component) { component.OnQuit(); });
}

void Scene::Notify(const std::function<void(Component&)>& notice) {
    for (const Ref<Component>& component : FindComponents<Component>()) {
        // The list was made beforehand, and an earlier notice may have destroyed a component in
        // it.
        if (component && component->_isAwake) RunGuarded([&] { notice(*component); });
    }
}

void Scene::DestroyDoomed() {
    // Destroying one object may doom others; they are appended and handled in this same loop. One
    // that is already gone yields null and is skipped.
    for (std::size_t i = 0; i < _doomed.size(); ++i) {
        Object* object = _doomed[i].Get();
        if (auto* node = dynamic_cast<Node*>(object)) {
            node->DestroyImmediate();
        } else if (object) {
            static_cast<Component*>(object)->DestroyImmediate();
        }
    }
    _doomed.clear();
}

void Scene::FreeBuried() {
    // Routines first, then components, then nodes: the destructors of each may still look at the next.
    _routines.Sweep();
    if (_buriedComponents.empty() && _buriedNodes.empty()) return;
    // Has to come before the freeing, because the test reads the components themselves.
    for (auto* list : {&_fixedUpdaters, &_updaters, &_lateUpdaters}) {
        std::erase_if(*list, [](const Component* component) { return component->IsDestroyed(); });
    }
    // Locals are destroyed in reverse order, so the components go before the nodes. The members
    // are emptied first, so whatever a destructor buries waits in them for the next call.
    const auto nodes = std::exchange(_buriedNodes, {});
    const auto components = std::exchange(_buriedComponents, {});
}

}  // namespace Kivra::Engine
