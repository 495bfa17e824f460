/*
 * Covers how a LibraryModel's display name and output root are derived. DeriveLibraryName takes
 * the last backslash-separated part of LibraryPath, removes every case-sensitive occurrence of
 * Library and trims only the ends. ComposeOutputRoot and OutputInfoText then join OutputFolder
 * with that name, adding the name only while AddLibrarySubfolder is set.
 */
#include "library/library_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::TempFolder;

TEST(DeriveLibraryName, RemovesEveryLibraryWordAndTrims) {
    // Golden Library Pack keeps both inner spaces, because only the ends are trimmed. Urban
    // library is unchanged because the match is case-sensitive.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Libs\\Dark Pressure Library", "Dark Pressure"}, {"C:\\Libs\\Library Of Drums", "Of Drums"},
        {"C:\\Libs\\Golden Library Pack", "Golden  Pack"},    {"C:\\Libs\\Library", ""},
        {"C:\\Libs\\Urban library", "Urban library"},         {"C:\\Libs\\LibraryLibrary X", "X"},
    };
    for (const auto& c : cases) {
        LibraryModel library;
        library.LibraryPath = c.path;
        DeriveLibraryName(library);
        EXPECT_EQ(library.LibraryName, c.name) << c.path;
    }
}

// With no backslash in LibraryPath, the name already in LibraryName is cleaned in its place: the
// Library word and the outer spaces go.
TEST(DeriveLibraryName, PathWithoutBackslashCleansThePreviousName) {
    LibraryModel library;
    library.LibraryPath = "D:";
    library.LibraryName = " Old Library ";
    DeriveLibraryName(library);
    EXPECT_EQ(library.LibraryName, "Old");
}

// An empty name leaves a trailing backslash on the root. With AddLibrarySubfolder at 0 the name is
// left out entirely, yet OutputInfoText still ends in a backslash. A default model shows <library
// name> after an empty folder.
TEST(OutputRoot, ComposedFromFolderAndName) {
    LibraryModel library;
    library.OutputFolder = "D:\\Out";
    library.LibraryName = "Dark Pressure";
    EXPECT_EQ(ComposeOutputRoot(library), "D:\\Out\\Dark Pressure");
    EXPECT_EQ(OutputInfoText(library), "D:\\Out\\Dark Pressure\\");
    library.LibraryName = "";
    EXPECT_EQ(ComposeOutputRoot(library), "D:\\Out\\");
    EXPECT_EQ(OutputInfoText(library), "D:\\Out\\");
    library.AddLibrarySubfolder = 0;
    library.LibraryName = "X";
    EXPECT_EQ(ComposeOutputRoot(library), "D:\\Out");
    EXPECT_EQ(OutputInfoText(library), "D:\\Out\\");
    EXPECT_EQ(OutputInfoText(LibraryModel{}), "\\<library name>\\");
}

}  // namespace
}  // namespace kitvane
