/*
 * Checks that a card delivers a clip whole and exactly once, and that a machine without sound
 * output gets a single log line. SDL takes its audio driver from environment variables, so both
 * tests set these before they make the card. Playback runs beside the test, which therefore polls
 * through Eventually.
 */
#include "devices/desktop/audio/sound_card.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/engine/log_capture.h"

namespace Kivra::Devices {
namespace {

using namespace std::chrono_literals;

const auto kClip = std::make_shared<const Engine::AudioClip>(Engine::AudioClip{std::vector<float>(1000, 0.5f)});

bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    return condition();
}

TEST(SoundCardTest, OpensAtTheFirstSoundAndPlaysItWhole) {
    // This driver of SDL's writes to a file what it would have played.
    const auto path = std::filesystem::temp_directory_path() / ("kivra-sound-" + std::to_string(getpid()));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    // Counts only samples of 0.25, the clip's 0.5 times the volume 0.5, so silence written around
    // the clip does not matter.
    const auto countPlayed = [&] {
        std::ifstream file(path, std::ios::binary);
        int count = 0;
        for (float sample = 0; file.read(reinterpret_cast<char*>(&sample), sizeof sample);) count += sample == 0.25f;
        return count;
    };
    {
        SoundCard card;
        EXPECT_FALSE(std::filesystem::exists(path));
        const auto playing = card.Play(kClip, 0.5f);
        EXPECT_TRUE(Eventually([&] { return countPlayed() >= 1000; }));
    }
    // Read after the card is gone, so a sample played twice would push the count past 1000.
    EXPECT_EQ(countPlayed(), 1000);
    std::filesystem::remove(path);
}

TEST(SoundCardTest, WithoutACardItSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "absent", 1);
    const Testing::LogCapture log;
    // Declared outside the block so that it outlives the card and must end without it.
    Engine::Subscription playing;
    {
        SoundCard card;
        playing = card.Play(kClip, 1);
        EXPECT_TRUE(Eventually([&] { return log.Count("no sound output") > 0; }));
        playing = card.Play(kClip, 1);
    }
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace Kivra::Devices
