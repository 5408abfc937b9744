#pragma once

#include <any>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/multiuser/wire/messages.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

/// Who may make a remote call. A client's runs on the server, and the server's runs on clients.
enum class Caller { Owner, AnyClient, Server };

/// The member functions of one component that other peers may call; see NetworkComponent.
class RemoteCalls {
public:
    struct Entry {
        std::string Name;
        Caller Allowed;
        std::any Handler;
        /// False, having run nothing, unless the arguments are those that the handler takes.
        std::function<bool(Component&, std::span<const Wire::Argument>)> Run;
    };

    /// The handler takes any number of bool, std::uint64_t, std::string and std::vector<std::uint8_t>, by value or
    /// by constant reference. `name` is an identifier that no other component on the node uses.
    template <class Owner, class... Params>
    void Add(std::string name, void (Owner::*handler)(Params...), Caller allowed) {
        const auto run = [handler](Component& component, std::span<const Wire::Argument> arguments) {
            return arguments.size() == sizeof...(Params) &&
                   Unpack(static_cast<Owner&>(component), handler, arguments, std::index_sequence_for<Params...>());
        };
        _entries.push_back({std::move(name), allowed, handler, run});
    }

    /// Null when there is none.
    const Entry* Find(std::string_view name) const {
        for (const Entry& entry : _entries) {
            if (entry.Name == name) return &entry;
        }
        return nullptr;
    }

    /// Null when there is none.
    template <class Handler>
    const Entry* FindByHandler(Handler handler) const {
        for (const Entry& entry : _entries) {
            const auto* held = std::any_cast<Handler>(&entry.Handler);
            if (held && *held == handler) return &entry;
        }
        return nullptr;
    }

private:
    template <class Owner, class... Params, std::size_t... Index>
    static bool Unpack(Owner& owner, void (Owner::*handler)(Params...),
                       [[maybe_unused]] std::span<const Wire::Argument> arguments, std::index_sequence<Index...>) {
        if (!(std::holds_alternative<std::remove_cvref_t<Params>>(arguments[Index]) && ...)) return false;
        (owner.*handler)(std::get<std::remove_cvref_t<Params>>(arguments[Index])...);
        return true;
    }

    std::vector<Entry> _entries;
};

}  // namespace Kivra::Engine
