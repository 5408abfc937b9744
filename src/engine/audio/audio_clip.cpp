#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Kivra::Engine {
namespace {

constexpr float kMaxClipSeconds = 10;
/// A tone that began at full volume would click.
constexpr double kAttackSeconds = 0.004;

void AddTone(const Tone& tone, std::vector<float>& samples) {
    if (!(tone.Start >= 0 && tone.Duration >= 0 && tone.Start + tone.Duration <= kMaxClipSeconds)) {
        throw std::invalid_argument("A tone must lie within the first ten seconds of its clip.");
    }
    const auto first = static_cast<std::size_t>(tone.Start * kSampleRate);
    const auto count = static_cast<std::size_t>(tone.Duration * kSampleRate);
    samples.resize(std::max(samples.size(), first + count));

    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double seconds = static_cast<double>(i) / kSampleRate;
        const double left = 1 - seconds / tone.Duration;
        const double envelope = std::min(seconds / kAttackSeconds, 1.0) * left * left * left;
        samples[first + i] += static_cast<float>(tone.Volume * envelope * std::sin(phase));
        phase += 2 * std::numbers::pi * tone.Frequency * (left + tone.Glide * (1 - left)) / kSampleRate;
    }
}

}  // namespace

SharedClip GenerateClip(std::initializer_list<Tone> tones) {
    auto clip = std::make_shared<AudioClip>();
    for (const Tone& tone : tones) AddTone(tone, clip->Samples);
    return clip;
}

}  // namespace Kivra::Engine
