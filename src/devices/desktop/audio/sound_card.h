#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/audio/audio_mixer.h"

namespace Kivra::Devices {

/// The desktop's default sound output, through SDL. There is at most one in a process.
///
/// It costs nothing before the first sound, and lets go of the card again after a quiet while. Finding and opening a
/// card can take longer than a frame, so a thread of its own does that. Without a card it says so and stays silent.
class SoundCard final : public Engine::IAudioOutput {
public:
    Engine::Subscription Play(Engine::SharedClip clip, float volume) override;

private:
    void Run(const std::stop_token& stop);
    /// Plays until nothing has been asked for in a while. False when there is no card.
    bool HoldCard(const std::stop_token& stop);

    Engine::AudioMixer _mixer;
    std::mutex _mutex;
    std::condition_variable_any _wake;
    bool _isWanted = false;
    std::jthread _thread;
};

}  // namespace Kivra::Devices
