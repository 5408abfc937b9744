#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/subscription.h"

namespace Kivra::Engine {

/// The machine's loudspeaker; see engine/device/devices.h. A machine without one is silent.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    /// Returns at once. The clip sounds until it ends or the result is dropped, which may outlive the output.
    virtual Subscription Play(SharedClip clip, float volume) = 0;
};

}  // namespace Kivra::Engine
