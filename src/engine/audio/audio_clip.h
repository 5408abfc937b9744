#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace Kivra::Engine {

/// Samples per second, of every clip and every output.
inline constexpr int kSampleRate = 48000;

/// A short sound: one channel, from -1 to 1.
struct AudioClip {
    std::vector<float> Samples;
};

/// Clips never change, so sources and the output's thread share them freely.
using SharedClip = std::shared_ptr<const AudioClip>;

/// A struck tone that dies away. A high one is a chime; a low one that falls is a thud.
struct Tone {
    /// Hertz.
    float Frequency = 440;
    /// Seconds until it is silent.
    float Duration = 0.2f;
    /// Seconds into the clip.
    float Start = 0;
    float Volume = 0.4f;
    /// The frequency at its end, as a multiple of that at its start.
    float Glide = 1;
};

/// The sum of the tones. Throws std::invalid_argument for one that does not lie within the first ten seconds.
SharedClip GenerateClip(std::initializer_list<Tone> tones);

}  // namespace Kivra::Engine
