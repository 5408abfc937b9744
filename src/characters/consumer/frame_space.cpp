#include "characters/consumer/frame_space.h"

#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

Ref<Node> GetAnchor(const ConsumerSettings& settings) {
    if (settings._origin) return settings._origin;
    const auto anchors = AnchorService::Instance();
    return anchors ? anchors->FirstAnchor() : nullptr;
}

}  // namespace

FrameSpace::FrameSpace(const ConsumerSettings& settings) : _uniformScale(settings.UniformScale) {
    if (const Ref<Node> anchor = GetAnchor(settings)) {
        _toWorld = anchor->LocalToWorld();
        _rotation = anchor->Rotation();
        _hasAnchor = true;
    }
}

void FrameSpace::Place(ByteSpan packed, std::span<Vec3> positions) const {
    CopyFrom(positions, packed);
    for (Vec3& position : positions) {
        position = (_hasAnchor ? TransformPoint(_toWorld, position) : position) * _uniformScale;
    }
}

}  // namespace Kivra::Stage::SDK
