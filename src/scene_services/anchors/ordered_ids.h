#pragma once

#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <unordered_map>
#include <vector>

namespace Kivra::Stage::SDK {

/// A set of ids that keep their places. A new id takes the place that was freed last, or else goes to the end, so
/// deleting the first anchor and creating another makes that one the first.
class OrderedIds {
public:
    bool Contains(const std::string& id) const { return _placeOf.contains(id); }

    /// An id that is present stays where it is.
    void Add(const std::string& id);
    void Remove(const std::string& id);

    /// Valid until the next change.
    auto View() const {
        return _places | std::views::filter([](const Place& place) { return place.has_value(); }) |
               std::views::transform([](const Place& place) -> const std::string& { return *place; });
    }
    std::vector<std::string> ToVector() const;

private:
    using Place = std::optional<std::string>;

    std::vector<Place> _places;
    std::vector<std::size_t> _freePlaces;
    std::unordered_map<std::string, std::size_t> _placeOf;
};

}  // namespace Kivra::Stage::SDK
