#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/scene/node.h"

namespace Kivra::Stage::SDK {

/// Samples one skinned rig on every fixed step into an animation clip: the position of its root bone, and the rotation
/// of that bone and of every node below it. The clip stays in memory.
class AnimationRecorder : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// The model; without one, this component's node.
    Engine::Ref<Engine::Node> Root;
    /// Raising it samples nothing before there has been a StartRecording.
    bool IsRecording = false;
    /// Sample times are divided by it.
    float Speed = 1;
    /// For tools that work on the clip; recording does not read it.
    float DiscontinuityThreshold = 0.1f;

    /// Refused with an error line when the model has no skin with a root bone inside the model.
    void StartRecording();
    /// Makes the clip. Does nothing before there has been a StartRecording.
    void StopRecording();
    const std::optional<Engine::AnimationClip>& Clip() const { return _clip; }

    /// Below the model, such as "Hips/Spine"; empty for the model itself.
    std::string GetPath(Engine::Node& t);

private:
    struct Joint {
        Engine::Ref<Engine::Node> Node;
        /// Taken at the start, because the node may not last.
        std::string Path;
        /// x, y, z, w.
        std::array<Engine::FloatCurve, 4> Rotation;
    };

    void FixedUpdate() override;
    Engine::Node& Model();

    std::string _animPath;
    double _startTime = 0;
    std::array<Engine::FloatCurve, 3> _rootPosCurves;
    /// The root bone first.
    std::vector<Joint> _joints;
    std::optional<Engine::AnimationClip> _clip;
};

}  // namespace Kivra::Stage::SDK
