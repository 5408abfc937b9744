#include "engine/audio/audio_source.h"

#include "engine/audio/audio_output.h"
#include "engine/device/devices.h"
#include "engine/reflection/members.h"

namespace Kivra::Engine {

void AudioSource::Describe(Members& members) {
    members.Stored(&AudioSource::Clip);
    members.Field("Volume", &AudioSource::Volume);
}

void AudioSource::Play() {
    _playing.Cancel();
    const auto output = FindDevice<IAudioOutput>();
    if (output && Clip && IsRunning()) _playing = output->Play(Clip, Volume);
}

}  // namespace Kivra::Engine
