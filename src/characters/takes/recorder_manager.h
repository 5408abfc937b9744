#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/takes/animation.h"
#include "engine/core/event.h"
#include "host/scene/singleton.h"

namespace Kivra::Stage::SDK::Recorder {

/// Records takes, one at a time, and keeps them. A take gets every frame that the skeleton consumer handles, live or
/// replayed, and at the end of every engine frame the pose of every bone and tracked object. Main thread only.
class RecorderManager : public Singleton<RecorderManager> {
public:
    static void Describe(Engine::Members& members);

    Engine::Event<> AnimationListChanged;
    Engine::Event<> IsRecordingChanged;

    bool IsRecording() const { return _isRecording; }
    /// Only the flag: lowering it ends a take, but raising it starts none.
    void SetIsRecording(bool recording);

    const std::vector<std::shared_ptr<Animation>>& Animations() const { return _animations; }
    int AnimationCount() const { return static_cast<int>(_animations.size()); }
    /// The take started last, also after it has been deleted.
    const std::shared_ptr<Animation>& CurrentAnimation() const { return _currentAnimation; }

    /// Without a name, the take is named after the local time. From here on the skeleton consumer destroys nobody, so
    /// that a person who comes back goes on in the same curves.
    void StartRecording(std::optional<std::string> name = std::nullopt);
    void StopRecording();
    /// Throws std::out_of_range when there are no keyframes.
    std::shared_ptr<Animation> AddFileRecording(std::string name, Playback::Timeline keyframes);
    void Delete(std::shared_ptr<Animation> anim);
    void Clear();

private:
    Engine::Routine Sample(std::shared_ptr<Animation> take);

    bool _isRecording = false;
    std::vector<std::shared_ptr<Animation>> _animations;
    std::shared_ptr<Animation> _currentAnimation;
    Engine::RoutineId _sampling{};
    Engine::Subscription _frames;
};

}  // namespace Kivra::Stage::SDK::Recorder
