#pragma once

namespace Kivra::Common::inline Data {

/// The length of a frame, averaged over about the last ten. It rises from 0, where the rate is infinite.
class SmoothedFrameTime {
public:
    void Add(float seconds) { _seconds += (seconds - _seconds) * 0.1f; }

    float Milliseconds() const { return _seconds * 1000; }
    float FramesPerSecond() const { return 1 / _seconds; }

private:
    float _seconds = 0;
};

}  // namespace Kivra::Common::inline Data
