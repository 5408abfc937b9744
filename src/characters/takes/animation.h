#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/objects/object_transform.h"
#include "characters/playback/timeline/keyframe.h"
#include "characters/takes/animation_curve.h"
#include "engine/core/event.h"

namespace Kivra::Stage::SDK {
class Skeleton;
}

namespace Kivra::Stage::SDK::Recorder {

/// A take: the frames that came in while it was recorded, and what the scene's nodes made of them. It lives in memory
/// only. Main thread only.
class Animation {
public:
    explicit Animation(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name);

    AnimationCurve& GetOrAddCurve(Engine::Node& t);
    const std::map<Engine::Ref<Engine::Node>, AnimationCurve>& AnimationCurves() const { return _curves; }
    /// Of two nodes with one path, the curve of the first.
    const std::map<std::string, const AnimationCurve*>& AnimationCurvesByPath() const { return _curvesByPath; }

    // A new take with only the name, the duration and AnimationCurves; see AnimationCurve.
    std::shared_ptr<Animation> Interpolate(float frameRate) const;
    std::shared_ptr<Animation> Reduce() const;

    Engine::Event<> NameChanged;
    /// In the order of arrival.
    std::vector<std::shared_ptr<const Skeleton>> Skeletons;
    /// For the take's user to fill, like MetaData.
    std::vector<ObjectTransform> ObjectTransforms;
    /// Of a take made from a file, and played in place of Skeletons; null otherwise.
    std::shared_ptr<Playback::Timeline> PlaybackKeyeframes;
    /// Seconds.
    double Duration = 0;
    std::map<std::string, std::any> MetaData;

private:
    std::shared_ptr<Animation> WithCurves(const std::function<AnimationCurve(const AnimationCurve&)>& derive) const;

    std::string _name;
    std::map<Engine::Ref<Engine::Node>, AnimationCurve> _curves;
    std::map<std::string, const AnimationCurve*> _curvesByPath;
};

}  // namespace Kivra::Stage::SDK::Recorder
