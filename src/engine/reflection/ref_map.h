#pragma once

#include <ranges>
#include <unordered_map>

#include "engine/core/ref.h"

namespace Kivra::Engine {

/// From the objects of a subtree to their copies. References to anything else are left as they are.
///
/// Handles, and containers of handles, are remapped without further ado. A struct that holds handles takes part by
/// having a `void Remap(const RefMap& map)` that applies the map to each of them.
class RefMap {
public:
    void Add(const Object& source, Object& copy) { _copies.emplace(&source, &copy); }

    template <class T>
    void Apply(Ref<T>& ref) const {
        const auto copy = _copies.find(dynamic_cast<const Object*>(ref.Get()));
        if (copy != _copies.end()) ref = dynamic_cast<T*>(copy->second);
    }

    template <class T>
    void Apply(T& value) const {
        if constexpr (requires { value.Remap(*this); }) {
            value.Remap(*this);
        } else if constexpr (requires { Apply(value.second); }) {
            Apply(value.second);
        } else if constexpr (std::ranges::range<T>) {
            using Item = std::ranges::range_value_t<T>;
            // A path is a range of paths, and would never end.
            if constexpr (std::is_class_v<Item> && !std::is_same_v<Item, std::remove_const_t<T>>) {
                for (auto& item : value) Apply(item);
            }
        }
    }

private:
    std::unordered_map<const Object*, Object*> _copies;
};

}  // namespace Kivra::Engine
