/*
 * Keeps two mirrored indexes under one lock, handle to id and id to handle, and a min-heap of the
 * slots that have been freed.
 */
#include "scene_services/stage/object_id_table.h"

#include <stdexcept>

namespace Kivra::Stage::SDK {

std::int64_t ObjectIdTable::AssignId(const ObjectHandle& obj) {
    if (!obj.IsSet()) return kNoObject;
    const std::lock_guard lock(_mutex);
    if (const auto known = _idByObj.find(obj); known != _idByObj.end()) return known->second;

    // With no free slot the vector grows by one, and the new index becomes the id: with 0 to 2
    // taken, 3.
    if (_freeIds.empty()) {
        _freeIds.push(std::ssize(_objById));
        _objById.emplace_back();
    }
    const std::int64_t id = _freeIds.top();
    _freeIds.pop();
    _objById[id] = obj;
    _idByObj.emplace(obj, id);
    return id;
}

ObjectHandle ObjectIdTable::GetObjectById(std::int64_t id) const {
    const std::lock_guard lock(_mutex);
    return id >= 0 && id < std::ssize(_objById) ? _objById[id] : nullptr;
}

void ObjectIdTable::RemoveObject(const ObjectHandle& obj) {
    if (!obj.IsSet()) throw std::invalid_argument("No object has that id.");
    const std::lock_guard lock(_mutex);
    // A second removal extracts nothing, so no id enters the heap twice.
    if (const auto entry = _idByObj.extract(obj)) {
        _objById[entry.mapped()] = nullptr;
        _freeIds.push(entry.mapped());
    }
}

}  // namespace Kivra::Stage::SDK
