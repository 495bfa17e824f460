// Playing a waves-list row's sample: what the status line says when it does not play.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "events/sample_playing.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

TEST(SamplePlaying, ASampleThatDoesNotPlaySaysWhy) {
    testing::TempFolder folder;
    // 40 data bytes, which the output expects to read as 10 frames; the upper-case .WAV extension
    // still plays.
    const std::string wave = folder.WriteFile("Kick.WAV", testing::PcmWave(std::string(40, '\x05')));
    const std::string notAWave = folder.WriteFile("Kick.wav.asd", "analysis data");
    int played = 0;
    const SoundOutput output = [&](const PlayableSound& sound) {
        ++played;
        EXPECT_EQ(sound.FrameCount(), 10u);
        return true;
    };
    // An output that refuses the sound gives kNoSoundOutputText, which differs from the text for a
    // file that can't be played.
    const SoundOutput noOutput = [](const PlayableSound&) { return false; };

    EXPECT_EQ(PlaySampleFile(wave, output), std::nullopt);
    EXPECT_EQ(played, 1);
    // A file that is not a wave and a missing file both give kCantPlaySampleText without reaching
    // the output, so played stays 1.
    EXPECT_EQ(PlaySampleFile(notAWave, output), std::optional<std::string>(kCantPlaySampleText));
    EXPECT_EQ(PlaySampleFile(folder.PathOf("Gone.wav"), output), std::optional<std::string>(kCantPlaySampleText));
    EXPECT_EQ(played, 1);
    EXPECT_EQ(PlaySampleFile(wave, noOutput), std::optional<std::string>(kNoSoundOutputText));
}

}  // namespace
}  // namespace kitvane
