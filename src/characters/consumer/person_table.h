#pragma once

#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "characters/person/person.h"

namespace Kivra::Stage::SDK {

/// The living persons in order of birth, at most one per skeleton id, and the ids that are waiting to be born.
class PersonTable {
public:
    const std::vector<std::shared_ptr<Person>>& All() const { return _persons; }
    /// None for an unknown id.
    std::shared_ptr<Person> Find(const std::string& id) const;

    /// The id must be new.
    void Add(std::shared_ptr<Person> person);

    // Removing a person destroys its model. Whoever still holds the person can go on reading its joints.
    void Remove(const std::string& id);
    void Clear();
    template <class Predicate>
    void RemoveIf(Predicate isDoomed) {
        std::erase_if(_persons, [&](const std::shared_ptr<Person>& person) {
            if (!isDoomed(*person)) return false;
            Retire(*person);
            return true;
        });
    }

    /// Runs `step(person)`. What it throws is logged, but only once per person and message, since it will come again
    /// with every frame.
    template <class Step>
    void Guard(Person& person, Step&& step) {
        try {
            step(person);
        } catch (...) {
            Report(person, std::current_exception());
        }
    }

    /// Guard for each person, so that one's failure does not hold up the others. The step may change the table.
    template <class Step>
    void ForEach(Step step) {
        for (std::size_t i = 0; i < _persons.size(); ++i) {
            const std::shared_ptr<Person> person = _persons[i];
            Guard(*person, step);
        }
    }

    /// Counts one frame of an id that has no person. True when the count reaches `needed`; it then starts again.
    bool CountTowardsBirth(const std::string& id, int needed);
    /// Takes one off every count, and forgets the ids that had none left.
    void DecayBirths();

private:
    void Retire(Person& person);
    void Report(const Person& person, const std::exception_ptr& failure);

    struct Entry {
        std::shared_ptr<SDK::Person> Person;
        std::vector<std::string> ReportedFailures;
    };

    std::vector<std::shared_ptr<Person>> _persons;
    std::unordered_map<std::string, Entry> _personById;
    std::unordered_map<std::string, int> _updatesByPersonId;
};

}  // namespace Kivra::Stage::SDK
