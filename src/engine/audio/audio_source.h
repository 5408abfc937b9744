#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/subscription.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

/// Plays one clip at a time, equally loud from anywhere. Disabling it cuts the sound off.
class AudioSource final : public Component {
public:
    static void Describe(Members& members);

    SharedClip Clip;
    /// From 0 to 1; read when a sound starts.
    float Volume = 1;

    /// Starts `Clip` from its beginning, in place of what this source was playing. Silent without a clip, without an
    /// output, and while the source is disabled.
    void Play();

private:
    void OnDisable() override { _playing.Cancel(); }

    Subscription _playing;
};

}  // namespace Kivra::Engine
