#include "characters/playback/timeline/playhead.h"

#include <algorithm>
#include <cmath>

namespace Kivra::Stage::SDK::Playback {
namespace {

using Kind = Playhead::Step::Kind;

/// Shorter sleeps are not to be had, and would only keep a processor busy.
constexpr double kShortestWait = 0.0002;

Playhead::Step Wait(double seconds) {
    return {.What = Kind::Wait,
            .Seconds = seconds > kShortestWait ? std::min(seconds, Playhead::kHoldInterval) : kShortestWait};
}

}  // namespace

Playhead::Playhead(std::shared_ptr<const Timeline> timeline, const Settings& settings)
    : _timeline(std::move(timeline)) {
    Configure(settings);
    Rewind();
}

void Playhead::Configure(const Settings& settings) {
    _settings = settings;
    if (!std::isfinite(_settings.Speed)) _settings.Speed = 0;
    if (!std::isfinite(_settings.MinRange)) _settings.MinRange = _timeline->front().delta_time;
    if (!std::isfinite(_settings.MaxRange)) _settings.MaxRange = _timeline->back().delta_time;

    if (_settings.Speed * _direction < 0) {
        _direction = -_direction;
        _holdRound.clear();
        PlaceBefore(_time);
    }
}

void Playhead::SetPaused(bool paused) {
    _isPaused = paused;
    _untilHoldRound = 0;
    _holdRound.clear();
}

void Playhead::Rewind() {
    _time = _direction > 0 ? _settings.MinRange : _settings.MaxRange;
    _passAge = 0;
    _holdRound.clear();
    PlaceBefore(_time);
    if (_settings.Offset < 0) Seek(_settings.Offset);
}

void Playhead::Seek(double time) {
    const int count = static_cast<int>(_timeline->size());
    _untilHoldRound = 0;
    _holdRound.clear();
    if (time >= TimeOf(count - 1) && time > TimeOf(0)) {
        _time = TimeOf(count - 1);
        _frame = _direction > 0 ? count - 1 : count;
        return;
    }
    _time = TimeOf(std::max(0, FirstAtOrAfter(time) - 1));
    PlaceBefore(_time);
    // Stepping back to that keyframe must not be what takes the time out of the range.
    if (time >= _settings.MinRange) _time = std::max(_time, _settings.MinRange);
}

void Playhead::Advance(double realSeconds) {
    _passAge += realSeconds;
    if (IsHeld()) {
        _untilHoldRound -= realSeconds;
    } else {
        _time += _settings.Speed * realSeconds;
    }
}

Playhead::Step Playhead::Next() {
    const int next = _frame + _direction;
    if (IsHeld() && (Has(next) || _settings.IsLooping)) return Hold();

    const double start = _direction > 0 ? _settings.MinRange : _settings.MaxRange;
    const double end = _direction > 0 ? _settings.MaxRange : _settings.MinRange;
    if (!Has(next) || DistanceTo(start) > 0) return EndPass();
    // What is due inside the range is played even when the time has left the range meanwhile.
    if ((TimeOf(next) - end) * _direction > 0) return DistanceTo(end) > 0 ? WaitFor(DistanceTo(end)) : EndPass();
    if (DistanceTo(TimeOf(next)) > 0) return WaitFor(DistanceTo(TimeOf(next)));
    _frame = next;
    return {.What = Kind::Play, .Frame = next};
}

int Playhead::FirstAtOrAfter(double time) const {
    const auto isBefore = [time](const KeyframeCache& keyframe) { return keyframe.delta_time < time; };
    return static_cast<int>(std::partition_point(_timeline->begin(), _timeline->end(), isBefore) - _timeline->begin());
}

int Playhead::FirstAfter(double time) const { return FirstAtOrAfter(std::nextafter(time, HUGE_VAL)); }

void Playhead::PlaceBefore(double time) { _frame = _direction > 0 ? FirstAtOrAfter(time) - 1 : FirstAfter(time); }

Playhead::Step Playhead::WaitFor(double distance) const { return Wait(distance / std::abs(_settings.Speed)); }

Playhead::Step Playhead::EndPass() {
    if (!_settings.IsLooping) return {Kind::Complete};
    if (_passAge < kHoldInterval) return Wait(kHoldInterval - _passAge);
    Rewind();
    return {Kind::Loop};
}

Playhead::Step Playhead::Hold() {
    if (_holdRound.empty()) {
        if (_untilHoldRound > 0) return Wait(_untilHoldRound);
        PlanHoldRound();
    }
    const int frame = _holdRound.back();
    _holdRound.pop_back();
    _untilHoldRound = kHoldInterval;
    return {.What = Kind::Play, .Frame = frame};
}

/// The farthest keyframes go first and the nearest last, so that the pose that stays is the one at the position.
void Playhead::PlanHoldRound() {
    const double reach = std::abs(_settings.Speed) * kHoldInterval;
    // At the end of the timeline nothing is ahead, so it is the keyframes just played that stay.
    const bool isAtEnd = !Has(_frame + _direction);
    const int first = std::clamp(_frame + _direction, 0, static_cast<int>(_timeline->size()) - 1);
    for (int frame = first; Has(frame); frame += isAtEnd ? -_direction : _direction) {
        if (frame != first) {
            const double previous = TimeOf(_holdRound.back());
            if (TimeOf(frame) != previous && (isAtEnd || DistanceTo(previous) > reach)) break;
        }
        _holdRound.push_back(frame);
    }
}

}  // namespace Kivra::Stage::SDK::Playback
