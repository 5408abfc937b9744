/*
 * Keeps the persons in a list for their order and in a map for lookup, and the two must hold the
 * same persons. Every removal therefore goes through RemoveIf, where Retire destroys the model and
 * erases the map entry before the list drops its share. Ids without a person are counted in a
 * separate map, which CountTowardsBirth raises and DecayBirths lowers.
 */
#include "characters/consumer/person_table.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"

namespace Kivra::Stage::SDK {

std::shared_ptr<Person> PersonTable::Find(const std::string& id) const {
    const auto entry = _personById.find(id);
    return entry == _personById.end() ? nullptr : entry->second.Person;
}

void PersonTable::Add(std::shared_ptr<Person> person) {
    _personById[person->Id()] = {person, {}};
    _persons.push_back(std::move(person));
}

void PersonTable::Remove(const std::string& id) {
    // `doomed` holds its own share, so the person, and an `id` that refers into it, last until the
    // removal is done.
    if (const auto doomed = Find(id)) RemoveIf([&](const Person& person) { return &person == doomed.get(); });
}

void PersonTable::Clear() {
    RemoveIf([](const Person&) { return true; });
}

bool PersonTable::CountTowardsBirth(const std::string& id, int needed) {
    if (++_updatesByPersonId[id] < needed) return false;
    _updatesByPersonId.erase(id);
    return true;
}

void PersonTable::DecayBirths() {
    // Erasing comes before lowering, so a count that falls to 0 here is forgotten only by the next
    // call. An id with one frame between calls goes 1, 0, 1, 0; it takes more frames than calls to
    // climb.
    std::erase_if(_updatesByPersonId, [](const auto& pending) { return pending.second <= 0; });
    for (auto& [id, count] : _updatesByPersonId) --count;
}

void PersonTable::Retire(Person& person) {
    person.DestroyModels();
    _personById.erase(person.Id());
}

void PersonTable::Report(const Person& person, const std::exception_ptr& failure) {
    const std::string message = Engine::MessageOf(failure);
    // A person whose own step removed it has no entry, so its failure is logged but not
    // remembered. The remembered messages go with the entry, and a person born again under the
    // same id reports afresh.
    if (const auto entry = _personById.find(person.Id()); entry != _personById.end()) {
        auto& reported = entry->second.ReportedFailures;
        if (std::ranges::find(reported, message) != reported.end()) return;
        reported.push_back(message);
    }
    Engine::Log::Error(fmt::format("Failed in SkeletonConsumer for person {}. Error: {}", person.Id(), message));
}

}  // namespace Kivra::Stage::SDK
