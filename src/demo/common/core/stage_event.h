#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/node.h"

namespace Kivra::Common {

/// An event of a component, with two kinds of listeners. The scene wires its own straight to OnRaised, where they stay;
/// code adds and removes its own through the holder:
///
///     clicker.Clicked.OnRaised.Add(panel, [panel] { panel->Toggle(); });
///     Clicker->Clicked.AddListener(this, &Console::ClearLog).AddListener(this, [this] { Beep(); });
///     Clicker->Clicked.RemoveListener(this, &Console::ClearLog);
///
/// A listener with an owner ends with that owner. The copy of a component has no listeners. Main thread only.
template <class... Args>
class StageEvent {
public:
    using Listener = typename Engine::Event<Args...>::Listener;

    static StageEvent New() { return {}; }

    /// For a listener that outlives the event, or captures nothing.
    StageEvent& AddListener(Listener listener) {
        _added.push_back({OnRaised.Add(std::move(listener)), nullptr, {}});
        return *this;
    }

    /// `callback` is a member function of the owner, or anything else that can be called.
    template <class Owner, class Callback>
    StageEvent& AddListener(Owner* owner, Callback callback) {
        std::erase_if(_added, [](const Added& added) { return added.Holder.IsSet() && !added.Holder; });
        if constexpr (std::is_member_function_pointer_v<Callback>) {
            _added.push_back({OnRaised.Add(owner, std::bind_front(callback, owner)), owner, callback});
        } else {
            _added.push_back({OnRaised.Add(owner, std::move(callback)), owner, {}});
        }
        return *this;
    }

    /// Removes one listener that was added with the same two arguments, if there is one.
    template <class Owner, class Method>
    StageEvent& RemoveListener(Owner* owner, Method method) {
        const auto found = std::find_if(_added.begin(), _added.end(), [&](const Added& added) {
            const Method* same = std::any_cast<Method>(&added.Function);
            return added.Holder.Get() == owner && same && *same == method;
        });
        if (found != _added.end()) {
            OnRaised.Remove(found->Id);
            _added.erase(found);
        }
        return *this;
    }

    /// The scene's listeners stay.
    StageEvent& RemoveAllListeners() {
        for (const Added& added : std::exchange(_added, {})) OnRaised.Remove(added.Id);
        return *this;
    }

    void Invoke(Args... args) const { OnRaised.Raise(args...); }

    Engine::Event<Args...> OnRaised;

private:
    struct Added {
        Engine::ListenerId Id;
        Engine::Ref<Engine::Object> Holder;
        /// The member function, by which it is found again; empty for any other callback.
        std::any Function;
    };

    std::vector<Added> _added;
};

using StageEventClass = StageEvent<>;
template <class T>
using StageEventClassT = StageEvent<T>;

using EventClassBool = StageEventClassT<bool>;
using EventClassEntity = StageEventClassT<Engine::Ref<Engine::Node>>;
using EventClassFloat = StageEventClassT<float>;
using EventClassInt32 = StageEventClassT<std::int32_t>;
using EventClassString = StageEventClassT<std::string>;
/// A node is its own transform.
using EventClassTransform = EventClassEntity;

}  // namespace Kivra::Common
