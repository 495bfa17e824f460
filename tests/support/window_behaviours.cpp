#include "tests/support/window_behaviours.h"

#include <gtest/gtest.h>

#include "events/dialog_template.h"
#include "platform/path_text.h"

namespace kitvane::testing {
namespace {

namespace c = control;

std::vector<std::string> DemoKits() {
    return {"Basic Kit.mxgrp", "Internal Sounds.mxgrp", platform::ForDisplay("Vintage\\Analog\\Deep Kit.mxgrp"),
            platform::ForDisplay("Vintage\\Velocity Kit.mxgrp")};
}

}  // namespace

void ExpectAFailedLoadToClearTheLibrary(WindowUser& user, const std::string& library, const std::string& missing) {
    user.Drop(library);
    ASSERT_EQ(user.Rows(c::kMainList), DemoKits());
    user.TypeAndEnter(c::kLibraryPath, missing);
    ASSERT_FALSE(user.Messages().empty());
    EXPECT_EQ(user.Messages().back(), platform::ForDisplay(missing) + " does not exist");
    EXPECT_TRUE(user.Rows(c::kMainList).empty());
    EXPECT_EQ(user.TextOf(c::kShowKits), "Kits (0)");
    EXPECT_EQ(user.TextOf(c::kLibraryName), "<library name>");
}

void ExpectARunsLogAndSummaryToLastUntilTheNextLoad(WindowUser& user, const std::string& library) {
    user.Drop(library);
    EXPECT_FALSE(user.Shown(c::kShowLastRun));
    user.RunToTheEnd();
    const std::vector<std::string> log = user.Rows(c::kMainList);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "****Drum Kits****");
    EXPECT_EQ(log.back(), "****FINISHED****");
    EXPECT_EQ(user.TextOf(c::kRunSummary), "3 kits, 4 instruments, 4 loops, 1 one-shot kit");
    EXPECT_TRUE(user.Shown(c::kRunSummary));
    EXPECT_TRUE(user.Shown(c::kShowLastRun));

    user.Click(c::kShowKits);
    EXPECT_EQ(user.Rows(c::kMainList), DemoKits());
    user.Click(c::kShowLastRun);
    EXPECT_EQ(user.Rows(c::kMainList), log);

    user.Drop(library);
    EXPECT_FALSE(user.Shown(c::kRunSummary));
    EXPECT_FALSE(user.Shown(c::kOpenOutput));
    EXPECT_EQ(user.Rows(c::kMainList), DemoKits());
    user.Click(c::kShowLastRun);
    EXPECT_EQ(user.Rows(c::kMainList), log);
}

}  // namespace kitvane::testing
