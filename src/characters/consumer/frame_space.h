#pragma once

#include <span>
#include <vector>

#include "characters/settings/consumer_settings.h"
#include "host/values/byte_images.h"

namespace Kivra::Stage::SDK {

/// The space that the vision server speaks in, as it lies in the world at this moment: that of the consumer's origin
/// node when there is one, else that of the first anchor, else the world itself. A frame's own anchor id plays no part.
class FrameSpace {
public:
    explicit FrameSpace(const ConsumerSettings& settings);

    const Engine::Mat4& ToWorld() const { return _toWorld; }
    Engine::Mat4 FromWorld() const { return Engine::Inverse(_toWorld); }
    const Engine::Quat& Rotation() const { return _rotation; }

    /// Fills `positions` from packed vectors of this space: placed in the world, then multiplied by UniformScale.
    void Place(ByteSpan packed, std::span<Engine::Vec3> positions) const;

private:
    Engine::Mat4 _toWorld = Engine::kIdentity;
    Engine::Quat _rotation = Engine::kNoRotation;
    bool _hasAnchor = false;
    float _uniformScale;
};

}  // namespace Kivra::Stage::SDK
