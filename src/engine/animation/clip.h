#pragma once

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Kivra::Engine {

/// One number over time, as keys in ascending time.
class FloatCurve {
public:
    struct Key {
        /// Seconds.
        float Time;
        float Value;
    };

    /// A key whose time is taken already, or is not finite, is left out.
    void AddKey(Key key);
    std::span<const Key> Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

/// Curves, each bound to a property ("localPosition.x") of the node at a path below the animated model.
class AnimationClip {
public:
    /// Replaces the curve of that path and property.
    void SetCurve(std::string path, std::string property, FloatCurve curve);
    /// Null when there is none.
    const FloatCurve* FindCurve(const std::string& path, const std::string& property) const;

private:
    std::map<std::pair<std::string, std::string>, FloatCurve> _curves;
};

}  // namespace Kivra::Engine
