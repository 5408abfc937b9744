#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <unordered_map>
#include <vector>

#include "scene_services/stage/i_stage_service.h"

namespace Kivra::Stage::SDK {

/// The ids by which remote callers know nodes and components. Any thread.
///
/// An entry outlives its object and stays until it is removed, so an id that a caller still holds does not silently
/// come to mean something else.
class ObjectIdTable {
public:
    static constexpr std::int64_t kNoObject = -1;

    /// The object's id; one that has none gets the lowest that is free. kNoObject for an empty handle.
    std::int64_t AssignId(const ObjectHandle& obj);

    /// An empty handle when the id has no entry.
    ObjectHandle GetObjectById(std::int64_t id) const;

    /// Frees the object's id, if it has one. Throws std::invalid_argument for an empty handle, which is how a call with
    /// an unknown id comes to fail.
    void RemoveObject(const ObjectHandle& obj);

private:
    mutable std::mutex _mutex;
    std::unordered_map<ObjectHandle, std::int64_t> _idByObj;
    /// Empty at the ids that are free.
    std::vector<ObjectHandle> _objById;
    std::priority_queue<std::int64_t, std::vector<std::int64_t>, std::greater<>> _freeIds;
};

}  // namespace Kivra::Stage::SDK
