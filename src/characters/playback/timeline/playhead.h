#pragma once

#include <memory>

#include "characters/playback/timeline/keyframe.h"

namespace Kivra::Stage::SDK::Playback {

/// The position on a timeline and the rules by which it moves. It has no thread and reads no clock: it is told how
/// much real time has passed, and answers what to do next. Times are seconds of delta_time.
///
/// While paused, or at speed 0, it plays the keyframes of the coming sixtieth of a second and the first ones after
/// them again and again, so that everything in them stays in the scene.
class Playhead {
public:
    struct Settings {
        /// Negative plays backwards. One that is not finite counts as 0.
        double Speed = 1;
        /// When negative, every pass starts by seeking there.
        double Offset = 0;
        double MinRange = 0;
        double MaxRange = 0;
        bool IsLooping = false;

        bool operator==(const Settings&) const = default;
    };

    struct Step {
        enum class Kind { Wait, Play, Loop, Complete };
        Kind What;
        /// For Play.
        int Frame = 0;
        /// For Wait: real seconds, more than 0 and at most kHoldInterval.
        double Seconds = 0;
    };

    /// Real seconds between two rounds of a pause, and the least that a looping pass takes.
    static constexpr double kHoldInterval = 1.0 / 60;

    /// Starts a pass over a timeline that is not empty.
    Playhead(std::shared_ptr<const Timeline> timeline, const Settings& settings);

    void Configure(const Settings& settings);
    void SetPaused(bool paused);
    /// Back to the end of the range at which a pass starts.
    void Rewind();
    /// Goes to the last keyframe before `time`, which is due at once. Beyond either end, to that end.
    void Seek(double time);

    void Advance(double realSeconds);
    Step Next();

    double Time() const { return _time; }
    /// The keyframe played last; before a pass, one outside it.
    int Frame() const { return _frame; }

private:
    bool IsHeld() const { return _isPaused || _settings.Speed == 0; }
    bool Has(int frame) const { return frame >= 0 && frame < std::ssize(*_timeline); }
    double TimeOf(int frame) const { return (*_timeline)[frame].delta_time; }
    /// Negative for what lies behind.
    double DistanceTo(double time) const { return (time - _time) * _direction; }
    int FirstAtOrAfter(double time) const;
    int FirstAfter(double time) const;
    /// Makes the keyframes at `time`, or else the first beyond it, the next ones.
    void PlaceBefore(double time);

    Step WaitFor(double distance) const;
    Step EndPass();
    Step Hold();
    void PlanHoldRound();

    std::shared_ptr<const Timeline> _timeline;
    Settings _settings;
    /// +1 or -1; at speed 0 it stays what it was.
    int _direction = 1;
    int _frame = -1;
    double _time = 0;
    bool _isPaused = false;
    // Real seconds.
    double _passAge = 0;
    double _untilHoldRound = 0;
    /// What is left to play of this round, last first.
    std::vector<int> _holdRound;
};

}  // namespace Kivra::Stage::SDK::Playback
