#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/hands/hand_skeleton.h"
#include "engine/render/render_target.h"
#include "engine/tween/ease.h"

// Small components to dress a scene with.
namespace Kivra::Tavro::Utilities {

/// Puts a hand's whole hierarchy on a layer once its skeleton has bones, and then removes itself.
class UpdateSkeletonLayer final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    std::string LayerName;

private:
    void Awake() override;
    void Update() override;

    Engine::Ref<Engine::HandSkeleton> _skeleton;
};

/// Moves its node to and fro for ever, between where it starts and `Offset` from there.
class Hover final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ease Ease = Engine::Ease::Linear;
    /// Seconds, each way.
    float AnimationTime = 0;
    /// In the parent's space.
    Engine::Vec3 Offset = Engine::kZero;

private:
    void Start() override;
};

/// Turns its node about the vertical, to face the main camera.
class LookAtPlayer final : public Engine::Component {
    void Update() override;
};

}  // namespace Kivra::Tavro::Utilities

namespace Kivra::Tavro {

/// Marks each corner of the headset's outer boundary with a small cube, once.
class ShowGuardians final : public Engine::Component {
    void Start() override;
};

/// Keeps its node on a wrist, straight from the hand tracking: at the origin until the hand is seen, and then where it
/// was seen last.
class TrackViveHand final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    bool useLeftHand = false;

private:
    void Update() override;

    Engine::Pose _wrist;
};

/// Passes on the pictures of the camera on its node.
class OnRenderEvent final : public Engine::Component {
public:
    struct RenderImageEventArgs {
        const Engine::RenderTarget& Source;
        Engine::RenderTarget& Destination;
    };

    /// Each time the camera has finished a picture.
    Engine::Event<OnRenderEvent&> OnPostRenderEvent;
    /// These two are never raised.
    Engine::Event<OnRenderEvent&> OnPreRenderEvent;
    Engine::Event<OnRenderEvent&, const RenderImageEventArgs&> OnRenderImageEvent;

private:
    void Awake() override;
};

/// Records the display rate that a scene is made for. It changes nothing.
class OculusFrameRateController final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    float systemDisplayFrequency = 90;
};

/// A marker, with no behaviour.
class TimedStart final : public Engine::Component {};

}  // namespace Kivra::Tavro
