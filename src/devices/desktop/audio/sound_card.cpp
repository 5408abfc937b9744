#include "devices/desktop/audio/sound_card.h"

#include <SDL_audio.h>
#include <fmt/format.h>

#include <chrono>
#include <utility>

#include "engine/core/log.h"

namespace Kivra::Devices {
namespace {

/// Longer than any clip.
constexpr std::chrono::seconds kQuietTime{30};
/// About 11 ms of sound.
constexpr Uint16 kBufferSamples = 512;

/// 0 when there is none.
SDL_AudioDeviceID OpenCard(Engine::AudioMixer& mixer) {
    SDL_AudioSpec format{.freq = Engine::kSampleRate, .format = AUDIO_F32SYS, .channels = 1, .samples = kBufferSamples};
    format.userdata = &mixer;
    format.callback = [](void* source, Uint8* bytes, int size) {
        static_cast<Engine::AudioMixer*>(source)->Mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
    };
    // Not SDL_InitSubSystem: its counters belong to the main thread, which runs the window.
    return SDL_AudioInit(nullptr) == 0 ? SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0) : 0;
}

}  // namespace

Engine::Subscription SoundCard::Play(Engine::SharedClip clip, float volume) {
    Engine::Subscription playing = _mixer.Play(std::move(clip), volume);
    const std::lock_guard lock(_mutex);
    _isWanted = true;
    _wake.notify_one();
    if (!_thread.joinable()) _thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    return playing;
}

void SoundCard::Run(const std::stop_token& stop) {
    while (HoldCard(stop)) {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, stop, [this] { return _isWanted; });
        if (stop.stop_requested()) return;
    }
}

bool SoundCard::HoldCard(const std::stop_token& stop) {
    const SDL_AudioDeviceID card = OpenCard(_mixer);
    if (card == 0) {
        Engine::Log::Info(fmt::format("There is no sound output, so sounds are skipped: {}", SDL_GetError()));
    } else {
        SDL_PauseAudioDevice(card, 0);
        std::unique_lock lock(_mutex);
        while (_wake.wait_for(lock, stop, kQuietTime, [this] { return _isWanted; })) _isWanted = false;
    }
    SDL_AudioQuit();
    SDL_TLSCleanup();
    return card != 0;
}

}  // namespace Kivra::Devices
