/*
 * Keeps the ids in numbered places, with a map from id to place and a stack of freed places, so
 * that adding or removing one never moves the others.
 */
#include "scene_services/anchors/ordered_ids.h"

namespace Kivra::Stage::SDK {

void OrderedIds::Add(const std::string& id) {
    if (Contains(id)) return;
    if (_freePlaces.empty()) {
        // A new place at the end goes through the stack too, so the lines below serve both cases.
        _freePlaces.push_back(_places.size());
        _places.emplace_back();
    }
    _places[_freePlaces.back()] = id;
    _placeOf[id] = _freePlaces.back();
    _freePlaces.pop_back();
}

void OrderedIds::Remove(const std::string& id) {
    const auto entry = _placeOf.extract(id);
    if (!entry) return;
    _places[entry.mapped()].reset();
    _freePlaces.push_back(entry.mapped());
}

std::vector<std::string> OrderedIds::ToVector() const {
    auto ids = View();
    return {ids.begin(), ids.end()};
}

}  // namespace Kivra::Stage::SDK
