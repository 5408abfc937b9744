#include "engine/tween/tween.h"

#include <cmath>
#include <deque>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

/// Keeps the rounding of summed frame times from putting the end off to the next frame.
constexpr double kEndTolerance = 1e-6;

class TweenSystem final : public System {
public:
    explicit TweenSystem(Scene& scene) : _time(scene.Time()) {}

    TweenId Start(Component& owner, TweenOptions options, std::function<void(float)> apply) {
        _tweens.push_back({TweenId{++_lastId}, owner, _time.Now, std::move(options), std::move(apply)});
        return _tweens.back().Id;
    }

    void Cancel(TweenId id) {
        for (Tween& tween : _tweens) {
            if (tween.Id == id) tween.Owner = nullptr;
        }
    }

    void Update() override {
        // Those started meanwhile wait for the next frame, or an instant tween that restarts itself would hang it.
        for (std::size_t i = 0, count = _tweens.size(); i < count; ++i) {
            Tween& tween = _tweens[i];
            bool goesOn = false;
            if (tween.Owner) RunGuarded([&] { goesOn = Advance(tween); });
            if (!goesOn) tween.Owner = nullptr;
        }
        std::erase_if(_tweens, [](const Tween& tween) { return !tween.Owner; });
    }

private:
    struct Tween {
        TweenId Id;
        /// None once the tween has ended.
        Ref<Component> Owner;
        double StartTime;
        TweenOptions Options;
        std::function<void(float)> Apply;
    };

    /// False once it has arrived.
    bool Advance(const Tween& tween) const {
        const TweenOptions& options = tween.Options;
        const bool isTimed = options.Duration > 0;
        const double laps = isTimed ? (_time.Now - tween.StartTime) / options.Duration : 1;
        if ((options.IsPingPong && isTimed) || laps < 1 - kEndTolerance) {
            tween.Apply(Evaluate(options.Curve, static_cast<float>(1 - std::abs(1 - std::fmod(laps, 2)))));
            return true;
        }
        tween.Apply(1);
        if (tween.Owner && options.OnComplete) options.OnComplete();
        return false;
    }

    const FrameTime& _time;
    std::uint64_t _lastId = 0;
    /// A deque, so that a callback which starts a tween does not move the one that is running.
    std::deque<Tween> _tweens;
};

}  // namespace

TweenId StartTween(Component& owner, TweenOptions options, std::function<void(float)> apply) {
    return owner.GetScene().Use<TweenSystem>().Start(owner, std::move(options), std::move(apply));
}

void CancelTween(Component& owner, TweenId id) {
    if (auto* tweens = owner.GetScene().FindSystem<TweenSystem>()) tweens->Cancel(id);
}

}  // namespace Kivra::Engine
