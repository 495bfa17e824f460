/*
 * Checks the name comparisons. NaturalLess orders runs of digits by their numeric value and
 * letters without regard to case, and the ASCII-only equality and suffix checks leave bytes beyond
 * ASCII as they are.
 */
#include "text/name_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kitvane {
namespace {

TEST(NameText, NaturalOrderComparesNumbersByValueAndLettersWithoutCase) {
    std::vector<std::string> names{"Kit 10", "kit 9", "Kit 2", "Kit 02", "V12", "V1", "V2", "Kit", "kit",
                                   "Kit 9b", "Kit 9a", "Snare 100", "Snare 99", "Z", "a", "_x", "007", "7"};
    // In the expected order, names that compare equal by value or by case still get a fixed order
    // among themselves: "007" comes before "7", "Kit" before "kit", and "Kit 02" before "Kit 2".
    // "_x" lands after every letter.
    std::sort(names.begin(), names.end(), NaturalLess);
    EXPECT_EQ(names, (std::vector<std::string>{"007", "7", "a", "Kit", "kit", "Kit 02", "Kit 2", "kit 9",
                                               "Kit 9a", "Kit 9b", "Kit 10", "Snare 99", "Snare 100", "V1",
                                               "V2", "V12", "Z", "_x"}));
    // A number of more digits than any integer holds still compares by its value.
    EXPECT_TRUE(NaturalLess("Take 99999999999999999999999", "Take 100000000000000000000000"));
    // A name is never less than itself, which std::sort needs for a strict weak ordering.
    EXPECT_FALSE(NaturalLess("Kit", "Kit"));
}

TEST(NameText, CaseIsIgnoredForAsciiLettersOnly) {
    EXPECT_TRUE(EqualIgnoringAsciiCase("HiHat", "Hihat"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("Caf\xc3\xa9", "CAF\xc3\x89"));  // é and É stay apart
    EXPECT_FALSE(EqualIgnoringAsciiCase("Kick", "Kicks"));
    EXPECT_TRUE(EndsWithIgnoringAsciiCase("Crash.WAV", ".wav"));
    // A suffix longer than the text never matches, even where the text's own characters all fit
    // its end.
    EXPECT_FALSE(EndsWithIgnoringAsciiCase("av", ".wav"));
}

}  // namespace
}  // namespace kitvane
