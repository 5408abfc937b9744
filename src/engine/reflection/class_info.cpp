/*
 * Builds the table of a class's members and looks them up by name. RegisterClass has the class
 * describe itself into rows, and the ClassInfo made from them takes ownership of the rows.
 */
#include "engine/reflection/class_info.h"

#include <fmt/format.h>

#include <deque>
#include <mutex>

#include "engine/core/type_name.h"
#include "engine/reflection/members.h"

namespace Kivra::Engine {

Member::Member(std::string_view name, bool isField, Access access, Value zero)
    : _name(name), _isField(isField), _access(access), _zero(std::move(zero)) {}

void Member::Refuse(std::string_view reason) const {
    throw std::invalid_argument(fmt::format("Cannot set {}: {}.", _name, reason));
}

ClassInfo::ClassInfo(std::string name, std::vector<std::unique_ptr<Member>> members)
    : _name(std::move(name)), _members(std::move(members)) {
    for (const auto& member : _members) {
        if (member->IsField() && member->_access != Access::Stored) _fields.push_back(member.get());
    }
}

const Member* ClassInfo::Find(std::string_view name) const {
    const Member* found = nullptr;
    for (const auto& member : _members) {
        if (member->Name() != name || member->_access == Access::Stored) continue;
        // The first field found is kept unless a property of that name turns up to replace it.
        if (!found || !member->IsField()) found = member.get();
    }
    return found;
}

void ClassInfo::Copy(const Reflectable& source, Reflectable& copy, const RefMap& map) const {
    for (const auto& member : _members) member->Copy(source, copy, map);
}

const ClassInfo& Detail::RegisterClass(const std::type_info& type, void (*describe)(Members&)) {
    // Never destroyed, so that the tables stay valid for static destructors.
    static auto* const classes = new std::deque<ClassInfo>;
    static std::mutex mutex;

    std::vector<std::unique_ptr<Member>> rows;
    Members members(rows);
    describe(members);
    // Taken only after `describe` has returned, so that the class's own code runs without the
    // lock.
    const std::lock_guard lock(mutex);
    // Growing a deque at its end leaves references to its elements valid, so those returned
    // earlier still hold.
    return classes->emplace_back(ShortTypeName(type), std::move(rows));
}

}  // namespace Kivra::Engine
