/*
 * Checks which sample references count as hi-hats, and how HiHatMuteGroups gives hat pads a shared
 * mute group, leaving every other pad at 0.
 */
#include "naming/hi_hats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kitvane {
namespace {

TEST(HiHatsTest, TellsHiHatsByFolderOrName) {
    // Hi hat spelled as one word, with a space or with a hyphen counts, whether in a folder or in
    // the file name, as does HH joined to Closed, Open or Pedal, and Hat as a whole word. Hat
    // inside another word, Hats, and HH standing alone do not count. Slashes and backslashes both
    // separate folders.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Samples/Drums/HiHat/Tight.wav", true},
        {"Samples/Drums/Hihat/Tight.wav", true},
        {"Samples\\Drums\\Hi Hat\\Tight.wav", true},
        {"Samples/Drums/hi-hats/Closed/Tight.wav", true},
        {"Samples/Drums/Perc/ClosedHH Tight.wav", true},
        {"Samples/Drums/Perc/openhh_long.WAV", true},
        {"Samples/Drums/Perc/PedalHH 3.wav", true},
        {"Samples/Drums/Perc/Hihat Closed.wav", true},
        {"Samples/Drums/Perc/Dusty Hi-Hat 2.wav", true},
        {"Samples/Drums/Closed Hat/Closed Hat 3.wav", true},
        {"Samples/Drums/Perc/HAT_01.wav", true},
        {"Samples/Drums/Perc/Hat.wav", true},
        {"Samples/Drums/Perc/Chat Noise.wav", false},
        {"Samples/Drums/Perc/Hats Loop.wav", false},
        {"Samples/Drums/Perc/Hatchet.wav", false},
        {"Samples/Drums/Perc/Shaker HH.wav", false},
        {"Samples/Drums/Perc/HH Closed.wav", false},
        {"Samples/Drums/Perc/Cowbell.wav", false},
        {"", false},
    };
    for (const auto& [reference, hat] : cases)
        EXPECT_EQ(IsHiHatSample(reference), hat) << reference;
}

TEST(HiHatsTest, TwoOrMoreHatPadsShareGroupOneAndALoneHatStaysOut) {
    // The result keeps the input's positions: each hat pad gets 1, every other pad gets 0.
    EXPECT_EQ(HiHatMuteGroups({"Kick.wav", "ClosedHH 1.wav", "Snare.wav", "OpenHH 1.wav", "PedalHH.wav"}),
              (std::vector<int>{0, 1, 0, 1, 1}));
    // A single hat pad has no other hat to share a group with, so it stays at 0.
    EXPECT_EQ(HiHatMuteGroups({"Kick.wav", "ClosedHH 1.wav", "Snare.wav"}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(HiHatMuteGroups({}), std::vector<int>{});
}

}  // namespace
}  // namespace kitvane
