/*
 * Checks sound from its making to its mixing. GenerateClip turns tone descriptions into samples,
 * and AudioSource components hand their clips to whichever IAudioOutput is installed, here a mixer
 * that the test drains by hand. Since Mix advances playback by the requested number of samples,
 * the order and size of the hear calls decide what comes next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/device/devices.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

using testing::ElementsAre;

TEST(AudioTest, GeneratedToneHasItsPlacePitchAndVolumeAndNoClick) {
    const SharedClip clip = GenerateClip({{.Frequency = 1000, .Duration = 0.25f, .Start = 0.5f, .Volume = 0.5f}});
    const std::vector<float>& samples = clip->Samples;
    ASSERT_EQ(samples.size(), kSampleRate * 3u / 4);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + kSampleRate / 2, [](float s) { return s == 0; }));
    int waves = 0;
    // Counts upward crossings of zero, one per wave: 1000 Hz for 0.25 s makes 250, give or take
    // one at the ends.
    for (std::size_t i = 1; i < samples.size(); ++i) waves += samples[i - 1] <= 0 && samples[i] > 0;
    EXPECT_NEAR(waves, 250, 1);
    EXPECT_NEAR(std::ranges::max(samples), 0.48f, 0.02f);
    // A tone that stopped at full swing would be heard as a click.
    EXPECT_NEAR(samples.back(), 0, 1e-4f);
    EXPECT_THROW(GenerateClip({{.Duration = 1e30f}}), std::invalid_argument);
}

TEST(AudioTest, SourcesAreMixedRestartedAndCutOff) {
    Scene scene;
    auto& first = scene.CreateNode("first").AddComponent<AudioSource>();
    first.Clip = std::make_shared<AudioClip>(AudioClip{{0.25f, 0.5f, 0.75f}});
    auto& second = *scene.Instantiate(first.GetNode()).GetComponent<AudioSource>();
    second.Volume = 0.5f;
    first.Play();  // There is no output yet.

    const auto mixer = std::make_shared<AudioMixer>();
    const Subscription installed = InstallDevice<IAudioOutput>(mixer);
    const auto hear = [&](std::size_t count) {
        // Filled with 9 so that a sample the mixer leaves unwritten shows up.
        std::vector<float> samples(count, 9);
        mixer->Mix(samples);
        return samples;
    };
    first.Play();
    second.Play();
    // The sums are 0.25 + 0.125, 0.5 + 0.25 and 0.75 + 0.375 = 1.125, which is limited to 1; then
    // both clips have ended.
    EXPECT_THAT(hear(4), ElementsAre(0.375f, 0.75f, 1, 0));

    first.Play();
    EXPECT_THAT(hear(1), ElementsAre(0.25f));
    first.Play();
    // Playing again starts over: going on would give 0.5, and a second overlapping voice 0.75.
    EXPECT_THAT(hear(1), ElementsAre(0.25f));
    // Two samples of the first clip are still to come, and destroying the node must silence them.
    first.GetNode().DestroyImmediate();
    second.SetEnabled(false);
    second.Play();
    EXPECT_THAT(hear(1), ElementsAre(0));
}

}  // namespace
}  // namespace Kivra::Engine
