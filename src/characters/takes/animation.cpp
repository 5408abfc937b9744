/*
 * Holds one curve per node, found also by path, and derives new takes by running a function over
 * each curve.
 */
#include "characters/takes/animation.h"

namespace Kivra::Stage::SDK::Recorder {

void Animation::SetName(std::string name) {
    if (name == _name) return;
    _name = std::move(name);
    // Raised after the name is stored, so that listeners read the new one.
    NameChanged.Raise();
}

AnimationCurve& Animation::GetOrAddCurve(Engine::Node& t) {
    const auto [entry, isNew] = _curves.try_emplace(t, t);
    // Map entries do not move when others are added, so this pointer stays good while the take
    // lives.
    if (isNew) _curvesByPath.try_emplace(entry->second.FullPath, &entry->second);
    return entry->second;
}

std::shared_ptr<Animation> Animation::Interpolate(float frameRate) const {
    return WithCurves([frameRate](const AnimationCurve& curve) { return curve.Interpolate(frameRate); });
}

std::shared_ptr<Animation> Animation::Reduce() const {
    return WithCurves([](const AnimationCurve& curve) { return curve.Reduce(); });
}

std::shared_ptr<Animation> Animation::WithCurves(
    const std::function<AnimationCurve(const AnimationCurve&)>& derive) const {
    auto take = std::make_shared<Animation>(_name);
    take->Duration = Duration;
    for (const auto& [node, curve] : _curves) take->_curves.emplace(node, derive(curve));
    return take;
}

}  // namespace Kivra::Stage::SDK::Recorder
