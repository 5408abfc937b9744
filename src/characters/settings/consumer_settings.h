#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {
class Material;
}

namespace Kivra::Stage::SDK {

/// How a character is fitted to the tracked body: segment by segment, or as a whole.
enum class AutoScaleMode { Disabled = 0, NonUniform = 1, Uniform = 2 };

/// How wide a solved hand is: as the body's scale leaves it, as it was modelled, or as the tracked hand.
enum class HandAutoScaleMode { Disabled = 0, Default = 1, NonUniform = 2 };

/// The settings of the whole character pipeline. SkeletonConsumer inherits them and offers them by name; persons and
/// solvers read them through Current. Lengths are metres and times seconds. Main thread only.
///
/// The newest object is the current one for as long as it lives, so a test of a solver needs only a local variable.
struct ConsumerSettings {
    ConsumerSettings();
    ConsumerSettings(const ConsumerSettings&) = delete;
    ConsumerSettings& operator=(const ConsumerSettings&) = delete;
    ~ConsumerSettings();

    /// The settings of the scene's consumer; the defaults when there is none.
    static const ConsumerSettings& Current();

    /// The world height of GroundPlane when that is set, else GroundY.
    float GetGroundY() const;

    /// Drops the vision server's frames. Replayed frames still apply.
    bool IgnoreIncomingSkeleton = false;
    /// Shoulders and hips move onto the tracked joints, instead of staying where the character's build puts them.
    bool MoveLimbs = true;
    /// Of every new character, and of the joint spheres and bone boxes.
    int ModelLayer = 0;
    bool ShowModel = true;
    /// Draws a sphere of ControllerSize on every tracked joint.
    bool ShowControllers = true;
    float ControllerSize = 0.01f;
    std::shared_ptr<Engine::Material> LineMaterial;
    /// Draws a box along every tracked bone.
    bool ShowSkeletonGizmo = false;
    float SkeletonGizmoWidth = 0.01f;
    Engine::Color SkeletonGizmoColor = Engine::kWhite;
    /// Enables the JointGizmo of every bone; the root's takes JointSize and JointColor.
    bool ShowSkeleton = true;
    float JointSize = 0.0001f;
    Engine::Color JointColor{0.5f, 0.6f, 1, 1};
    /// Shows BoundsGO, stretched over ActiveBounds.
    bool ShowBounds = false;
    /// Drops frames whose mid-hip lies outside ActiveBounds.
    bool IgnoreOutOfBounds = false;
    /// The tracked volume, in the world.
    Engine::Bounds ActiveBounds;
    Engine::Ref<Engine::Node> BoundsGO;
    /// When off, the wearer's tracked hands are scaled about their wrists by HandsScaleFactor.
    bool IsAutoScaleHands = true;
    float HandsScaleFactor = 1;
    /// A wearer's hand whose wrist is less certain than this counts as not tracked.
    float MinimumHandsConfidence = 0.1f;
    /// When off, the persons freeze: frames are dropped, and nobody is hidden or destroyed.
    bool UpdateSkeleton = true;
    /// When off, frames are taken but the bodies are not posed.
    bool UpdateIk = true;
    /// From 0 to 1: how far the joints are pushed ahead along their recent motion.
    float PredictionWeight = 0;
    /// Each frame of a new id counts one up, and each engine frame one down; the person is born at this count.
    int MinSkeletonUpdateBeforeBirth = 5;
    bool DestroyInactivePersons = true;
    float InactivePersonMaxSeconds = 1;
    float HidePersonMaxSeconds = 1.0f / 60;
    /// From 0 to 1: the neck's share of the head's turn.
    float NeckToHeadRotationRatio = 0.5f;
    /// From -2 to 2: trims the pitch of the feet.
    float FeetOffsetScale = 0.02f;
    /// Drops frames whose id is a number, which is the id of a person whom nobody has named.
    bool IgnoreUntitledSkeletonds = false;
    /// Chooses the character by the frame's id instead of by its blueprint name.
    bool UseTitleAsBlueprint = false;
    /// Rebuilt joints stay above the ground, unless it is at -100 or lower.
    float GroundY = 0;
    Engine::Ref<Engine::Node> GroundPlane;
    /// When set, frames are placed relative to this node instead of to the first anchor.
    Engine::Ref<Engine::Node> _origin;
    /// The rebuilt joints keep the tracked lengths instead of taking the character's.
    bool UseRawPositions = false;
    std::vector<Engine::Color> GizmoColors{Engine::kWhite};
    /// From 0 to 2: multiplies every position after it has been placed in the world.
    float UniformScale = 1;
    /// For characters without an AutoScaleOverride.
    SDK::AutoScaleMode AutoScaleMode = SDK::AutoScaleMode::Disabled;
    SDK::HandAutoScaleMode HandAutoScaleMode = SDK::HandAutoScaleMode::Disabled;
    /// From 0 to 1: how much of its previous scale a segment keeps with each new sample.
    float NonUniformBodyAutoScaleSmoothFactor = 0;
    // The plausible lengths of a torso, and of a whole arm and leg. Others are not sampled.
    float MinTorsoSpanInMeters = 0.2f;
    float MaxTorsoSpanInMeters = 1;
    float MinArmSpanInMeters = 0.22f;
    float MaxArmSpanInMeters = 0.9f;
    float MinLegSpanInMeters = 0.35f;
    float MaxLegSpanInMeters = 1.1f;
    // The plausible samples of the uniform scale.
    float MinAutoScale = 0.6666667f;
    float MaxAutoScale = 1.1666666f;
    /// The uniform scale moves whenever the number of samples is a multiple of this.
    int AutoScaleSamplesModulo = 10;
    /// One sample after this many, the uniform scale moves for the last time.
    int AutoScaleMaxSamples = 10;
    /// The wearer is the person whose head is nearest the camera, and nearer than this.
    float MaxCameraDistanceThreshold = 0.3f;
    /// Turns the wearer's head with the camera. A headset does so anyway.
    bool CopyHeadRotationFromCamera = false;
    /// Gives each bone of a new character a capsule whose radius is this share of its length.
    bool IsCreateBoneColliders = false;
    float BoneColliderRadiusMultiplier = 0.2f;
    std::map<std::string, std::string> CharacterBlueprintOverrideBySkeletonId;

    // Tuning that nothing reaches by name.

    /// Sends the wearer's hands to the vision server, and leaves every wrist to the hand solver. On for headsets.
    bool SendActivePersonHands = false;
    bool ApplyTintColor = false;
    bool UpdateWristRotations = true;
    bool UpdateFingerRotations = true;
    bool ApplyRotationLimits = true;
    bool ShowPersonId = false;
    /// From 0 to 1: how much of the previous frame the rebuilt joints keep; all of them, and those of the head.
    float TemporalSmooth = 0;
    float HeadTemporalSmooth = 0;
    /// Multiplies the lengths of the rebuilt arms.
    float ArmStretch = 1;
};

}  // namespace Kivra::Stage::SDK
