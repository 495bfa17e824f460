/*
 * Checks that VolumeText and ReleaseText turn a list index into the six-decimal text of a level,
 * with a fallback text for an index outside the list, and that CheckBoxValue keeps the stored
 * values 0, 1 and 2 and turns any other into 0.
 */
#include "session/conversion_options.h"

#include <gtest/gtest.h>

namespace kitvane {
namespace {

TEST(ConversionOptionsTest, VolumeTextFollowsTheListAndFallsBackToFullVolume) {
    const std::pair<int, const char*> cases[] = {
        {0, "1.000000"}, {1, "0.900000"}, {2, "0.800000"}, {3, "0.750000"}, {4, "1.000000"}, {-1, "1.000000"},
    };
    for (const auto& [index, text] : cases)
        EXPECT_EQ(VolumeText(index), text) << index;
}

TEST(ConversionOptionsTest, ReleaseTextFollowsTheListAndFallsBackToMedium) {
    // Index 3 already lies past the release list, so it and -1 both give the medium text of index
    // 1.
    const std::pair<int, const char*> cases[] = {
        {0, "0.600000"}, {1, "0.670000"}, {2, "0.750000"}, {3, "0.670000"}, {-1, "0.670000"},
    };
    for (const auto& [index, text] : cases)
        EXPECT_EQ(ReleaseText(index), text) << index;
}

TEST(ConversionOptionsTest, CheckBoxValueKeepsTheThreeStatesAndClearsAnythingElse) {
    // 1 << 30 shows that a large stored value is cleared, not kept.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {7, 0}, {-1, 0}, {1 << 30, 0}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(CheckBoxValue(stored), shown) << stored;
}

}  // namespace
}  // namespace kitvane
