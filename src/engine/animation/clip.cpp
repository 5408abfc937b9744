#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>

namespace Kivra::Engine {

void FloatCurve::AddKey(Key key) {
    if (!std::isfinite(key.Time)) return;
    const auto later = std::ranges::lower_bound(_keys, key.Time, {}, &Key::Time);
    if (later == _keys.end() || later->Time != key.Time) _keys.insert(later, key);
}

void AnimationClip::SetCurve(std::string path, std::string property, FloatCurve curve) {
    _curves.insert_or_assign({std::move(path), std::move(property)}, std::move(curve));
}

const FloatCurve* AnimationClip::FindCurve(const std::string& path, const std::string& property) const {
    const auto curve = _curves.find({path, property});
    return curve == _curves.end() ? nullptr : &curve->second;
}

}  // namespace Kivra::Engine
