#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "engine/math/math.h"

namespace Kivra::Engine {

Subscription AudioMixer::Play(SharedClip clip, float volume) {
    auto voice = std::make_shared<Voice>(Voice{std::move(clip), Clamp01(volume)});
    const std::lock_guard lock(_mutex);
    std::erase_if(_voices, [](const auto& other) { return other.expired(); });
    _voices.push_back(voice);
    return Subscription([voice]() mutable { voice.reset(); });
}

void AudioMixer::Mix(std::span<float> samples) {
    std::ranges::fill(samples, 0.0f);
    const std::lock_guard lock(_mutex);
    for (const auto& entry : _voices) {
        const auto voice = entry.lock();
        if (!voice) continue;
        const std::vector<float>& source = voice->Clip->Samples;
        const std::size_t count = std::min(samples.size(), source.size() - voice->Position);
        for (std::size_t i = 0; i < count; ++i) samples[i] += source[voice->Position++] * voice->Volume;
    }
    for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace Kivra::Engine
