/*
 * Checks that RunSummaryText names only the counts that are not zero, uses the singular for one,
 * and says "Nothing was made" when all four are zero.
 */
#include "session/run_summary.h"

#include <gtest/gtest.h>

namespace kitvane {
namespace {

TEST(RunSummaryText, NamesTheCountsThatAreNotZero) {
    // A fifth value, when given, is a library count: 2 or 3 add "in N libraries", while 1 adds
    // nothing.
    const struct {
        RunSummary made;
        const char* text;
    } cases[] = {
        {{"", 44, 20, 403, 14}, "44 kits, 20 instruments, 403 loops, 14 one-shot kits"},
        {{"", 1, 1, 1, 1}, "1 kit, 1 instrument, 1 loop, 1 one-shot kit"},
        {{"", 0, 2, 0, 0}, "2 instruments"},
        {{"", 0, 0, 0, 0}, "Nothing was made"},
        {{"", 3, 0, 2, 0, 3}, "3 kits, 2 loops in 3 libraries"},
        {{"", 0, 0, 0, 0, 2}, "Nothing was made in 2 libraries"},
        {{"", 1, 0, 0, 0, 1}, "1 kit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunSummaryText(c.made), c.text);
}

}  // namespace
}  // namespace kitvane
