#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/audio_output.h"

namespace Kivra::Engine {

/// An output whose sound is fetched from it, by a sound card's driver or by a test. Safe from any thread.
class AudioMixer final : public IAudioOutput {
public:
    /// `volume` is clamped to 0..1.
    Subscription Play(SharedClip clip, float volume) override;

    /// Fills `samples` with the next stretch of all that is playing, clamped to -1..1.
    void Mix(std::span<float> samples);

private:
    struct Voice {
        SharedClip Clip;
        float Volume;
        std::size_t Position = 0;
    };

    std::mutex _mutex;
    /// Each is owned by the subscription that Play returned.
    std::vector<std::weak_ptr<Voice>> _voices;
};

}  // namespace Kivra::Engine
