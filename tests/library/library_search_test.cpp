#include "library/library_search.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::TempFolder;

// A folder of libraries side by side and nested at several depths, as a producer's content folder holds
// them; a library's own folders and the output folder (whose roots hold Kits) are never searched.
TEST(LibrarySearch, FindsTheLibrariesAtAnyDepthButNeverInsideOneOrTheOutput) {
    TempFolder temp;
    temp.WriteFile("All/Deep Pressure Library/Groups/Kit.mxgrp");
    temp.WriteFile("All/Vendor/Émigré Keys/Kits/Kit.mxgrp");
    temp.WriteFile("All/Vendor/Émigré Keys/Samples/Other Library/Groups/Kit.mxgrp");
    temp.WriteFile("All/Out/Deep Pressure/Kits/Kit.xpm");
    temp.WriteFile("All/Notes.txt", "not a library");
    temp.MakeFolder("All/Empty");

    EXPECT_EQ(FindLibraries(temp.PathOf("All"), temp.PathOf("All/Out")),
              (std::vector<std::string>{temp.PathOf("All/Deep Pressure Library"),
                                        temp.PathOf("All/Vendor/Émigré Keys")}));
    EXPECT_TRUE(FindLibraries(temp.PathOf("All/Empty"), "").empty());
    EXPECT_TRUE(IsLibraryFolder(temp.PathOf("All/Vendor/Émigré Keys")));
    EXPECT_FALSE(IsLibraryFolder(temp.PathOf("All")));
}

}  // namespace
}  // namespace kitvane
