#include "app/scenes/playback.h"

#include "app/clip/built_in_clip.h"
#include "characters/consumer/skeleton_consumer.h"
#include "characters/playback/playback_manager.h"
#include "characters/takes/recorder_manager.h"
#include "engine/core/application.h"

namespace Kivra::App {

using namespace Stage::SDK;

void AddPlayback(Engine::Scene& scene) {
    constexpr const char* kClipName = "Stroll";
    static const Engine::Subscription clip = Engine::Application::AddTextResource(kClipName, BuiltInClip());

    scene.CreateNode("PlaybackManager").AddComponent<Playback::PlaybackManager>().FileName = kClipName;
    scene.CreateNode("RecorderManager").AddComponent<Recorder::RecorderManager>();
    // A keyframe cannot name a character, and the clip's two persons should not be twins.
    SkeletonConsumer::Instance()->CharacterBlueprintOverrideBySkeletonId["clip-right"] = "Vera (Tavro)";
}

}  // namespace Kivra::App
