// Where the window's link finds the guide: beside the executable, or in share/kitvane once installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/dialog_template.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

// Each case builds a fresh prefix holding the executables' folder lib/kitvane and the listed
// guides, then expects the full location with backslash separators; when no guide exists, the
// location beside the executable is still returned.
TEST(GuidePath, BesideTheExecutableFirstThenTheSharedFolder) {
    struct Case {
        const char* name;
        // Written with forward slashes, while the expected found path uses backslashes, so
        // GuidePath's result is compared in that form.
        std::vector<std::string> guides;  // relative to the prefix
        const char* found;
    };
    const Case cases[] = {
        {"build tree or Windows folder", {"lib/kitvane/guide.html"}, "lib\\kitvane\\guide.html"},
        {"installed on Linux", {"share/kitvane/guide.html"}, "share\\kitvane\\guide.html"},
        {"both: the one beside wins", {"lib/kitvane/guide.html", "share/kitvane/guide.html"},
         "lib\\kitvane\\guide.html"},
        {"neither: where it belongs beside", {}, "lib\\kitvane\\guide.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new temp folder per case, so a guide written by one case is never found by the next.
        testing::TempFolder prefix;
        const std::string executables = prefix.MakeFolder("lib/kitvane");
        for (const std::string& guide : c.guides)
            prefix.WriteFile(guide, "<html></html>");
        EXPECT_EQ(GuidePath(executables), prefix.Path() + "\\" + c.found);
    }
}

}  // namespace
}  // namespace kitvane
