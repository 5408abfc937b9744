#pragma once

namespace Kivra::Stage::SDK {

struct SkeletonEventArgs;

/// Takes the frames of the tracked persons. The implementer is an Engine::Object, so that it can be
/// held by a Ref.
class ISkeletonListener {
public:
    virtual ~ISkeletonListener() = default;

    /// On the main thread, in the order of arrival.
    virtual void OnSkeleton(const SkeletonEventArgs& e) = 0;
};

}  // namespace Kivra::Stage::SDK
