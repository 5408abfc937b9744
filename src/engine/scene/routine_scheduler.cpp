/*
 * Resumes coroutines at two points of a frame. After each resume the wait is copied from the
 * promise into the entry, where Run compares it with the current turn and time. Stopped and
 * finished entries stay listed until Sweep, and the list keeps references to them valid while a
 * running routine starts others.
 */
#include "engine/scene/routine_scheduler.h"

#include "engine/core/log.h"
#include "engine/scene/frame_time.h"

namespace Kivra::Engine {
namespace {

/// Frame times are sums of rounded durations; without this a wait of exactly n frames could take n + 1.
constexpr double kWakeTolerance = 1e-6;

}  // namespace

RoutineId RoutineScheduler::Start(const Component& owner, Routine routine) {
    Entry& entry = _entries.emplace_back(Entry{RoutineId{++_lastId}, &owner, std::move(routine)});
    Resume(entry);
    return entry.Id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& entry : _entries) entry.IsOver |= entry.Id == id;
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& entry : _entries) entry.IsOver |= entry.Owner == &owner;
}

void RoutineScheduler::Sweep() {
    // Taken out first, because the destructors of a routine's locals may start and stop others.
    std::list<Entry> over;
    for (auto entry = _entries.begin(); entry != _entries.end();) {
        const auto current = entry++;
        if (current->IsOver) over.splice(over.end(), _entries, current);
    }
}

void RoutineScheduler::Run(bool isEndOfFrame) {
    if (isEndOfFrame) ++_frameEnds;
    for (Entry& entry : _entries) {
        if (entry.IsOver || entry.IsForEndOfFrame != isEndOfFrame) continue;
        // A routine that began to wait in this very turn is held back, even with a duration of 0.
        // Run raises _frameEnds before the loop, so an earlier wait for this frame's end passes,
        // while one begun during the loop does not.
        if (entry.WaitingSince == Turn(isEndOfFrame) || _time.Now < entry.WakeTime) continue;
        Resume(entry);
    }
}

void RoutineScheduler::Resume(Entry& entry) {
    const Routine::Handle handle = entry.Body._handle;
    handle.resume();
    const Routine::promise_type& promise = handle.promise();
    if (promise.Failure) Log::Exception(promise.Failure);
    // A routine that threw is done as well, so it is logged once and not resumed again.
    entry.IsOver |= handle.done();
    entry.IsForEndOfFrame = promise.Awaited.IsForEndOfFrame;
    entry.WaitingSince = Turn(entry.IsForEndOfFrame);
    entry.WakeTime = _time.Now + promise.Awaited.Duration - kWakeTolerance;
}

std::uint64_t RoutineScheduler::Turn(bool isEndOfFrame) const { return isEndOfFrame ? _frameEnds : _time.FrameCount; }

}  // namespace Kivra::Engine
