#pragma once

#include <list>

#include "engine/scene/routine.h"

namespace Kivra::Engine {

class Component;
struct FrameTime;

/// Holds a scene's suspended routines and continues them in the order they were started.
///
/// Stopping only marks a routine. Its stack is unwound by Sweep, between frames, so a routine may stop itself or any
/// other that is running further up the call stack.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time) : _time(time) {}

    /// Runs the routine up to its first wait.
    RoutineId Start(const Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);

    void RunAfterUpdates() { Run(false); }
    void RunAtEndOfFrame() { Run(true); }
    void Sweep();

private:
    struct Entry {
        RoutineId Id;
        const Component* Owner;
        Routine Body;
        bool IsOver = false;
        bool IsForEndOfFrame = false;
        /// The frame, or for IsForEndOfFrame the count of frame ends, at which it began to wait.
        std::uint64_t WaitingSince = 0;
        double WakeTime = 0;
    };

    void Run(bool isEndOfFrame);
    void Resume(Entry& entry);
    std::uint64_t Turn(bool isEndOfFrame) const;

    const FrameTime& _time;
    std::list<Entry> _entries;
    std::uint64_t _lastId = 0;
    std::uint64_t _frameEnds = 0;
};

}  // namespace Kivra::Engine
