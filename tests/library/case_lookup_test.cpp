/*
 * Checks that FindIgnoringCase resolves a library-relative backslash path one component at a time,
 * ignoring letter case. It returns the path as spelled on disk, and gives an empty result when any
 * folder or file component has no match.
 */
#include "library/case_lookup.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::TempFolder;

// A library made where case is ignored names "Samples/Drums/HiHat/..." for the folder "Hihat".
TEST(FindIgnoringCase, FindsEachComponentOfAPathInAnotherCase) {
    TempFolder temp;
    temp.WriteFile("Lib/Samples/Drums/Hihat/OpenHH Ember.wav", "open");
    temp.WriteFile("Lib/Samples/Drums/Kick/Kick Nova.wav", "kick");
    const std::string library = temp.PathOf("Lib");

    EXPECT_EQ(FindIgnoringCase(library, "Samples\\Drums\\Kick\\Kick Nova.wav"),
              temp.PathOf("Lib\\Samples\\Drums\\Kick\\Kick Nova.wav"));
    // Three components differ in case from the disk here. Reading the bytes back proves that the
    // returned path names the real file.
    const auto found = FindIgnoringCase(library, "samples\\Drums\\HiHat\\openhh ember.WAV");
    ASSERT_TRUE(found);
    EXPECT_EQ(testing::ReadFileBytes(*found), "open");
    EXPECT_FALSE(FindIgnoringCase(library, "Samples\\Drums\\HiHat\\OpenHH Dusk.wav"));
    EXPECT_FALSE(FindIgnoringCase(library, "Samples\\Snares\\Snare.wav"));
}

}  // namespace
}  // namespace kitvane
