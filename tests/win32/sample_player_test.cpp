// The native window's sample player itself, with the system's sound: a file it can't play says so, and a
// 24-bit sample (most of a library) plays, or, on a machine without a sound device, says that instead.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "events/sample_playing.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_folder.h"
#include "win32/sample_player.h"

namespace kitvane {
namespace {

using testing::Chunk;
using testing::FormatContent;
using testing::RiffFile;

TEST(NativeSamplePlayer, PlaysEveryWaveOrSaysWhyNot) {
    testing::TempFolder folder;
    win32::SamplePlayer player;
    EXPECT_EQ(player.Play(folder.WriteFile("Kick.wav.asd", "analysis data")),
              std::optional<std::string>(kCantPlaySampleText));

    const std::string pad = folder.WriteFile(
        "Pad C3.WAV", RiffFile(Chunk("fmt ", FormatContent(2, 48000, 24)) + Chunk("data", std::string(6 * 4800, '\x10'))));
    const std::optional<std::string> played = player.Play(pad);
    EXPECT_TRUE(!played || *played == kNoSoundOutputText) << *played;
    // A new sample stops the one playing, and the player's end stops the last.
    EXPECT_EQ(player.Play(pad), played);
}

}  // namespace
}  // namespace kitvane
