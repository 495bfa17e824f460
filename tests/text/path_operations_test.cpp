/*
 * Checks the path text helpers and the platform file calls. FolderOfPath and FileNameOfPath cut
 * only at backslashes, and StaysInsideLibrary refuses references that could leave the library.
 * PathExists and CreateFolders run against a temporary folder, including paths longer than 260
 * characters.
 */
#include "text/path_operations.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::TempFolder;

TEST(PathOperationsTest, FolderOfPathCutsBeforeTheLastBackslashAndOneMore) {
    // A path with no backslash comes back unchanged, and one whose only backslash leads gives the
    // empty folder. A doubled backslash before the name goes with it, so "a", two backslashes, "b"
    // gives just "a".
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Lib\\Groups\\Kit 1.mxgrp", "C:\\Lib\\Groups"},
        {"Vintage\\Analog\\Kit 3.mxgrp", "Vintage\\Analog"},
        {"a\\b\\", "a\\b"},
        {"a\\\\b", "a"},
        {"Kit 1.mxgrp", "Kit 1.mxgrp"},
        {"\\Kit", ""},
        {"", ""},
    };
    // The streamed path names the failing case, because the loop reports every case on the same
    // line.
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(FolderOfPath(path), folder) << path;
}

TEST(PathOperationsTest, FileNameOfPathTakesTheTextAfterTheLastBackslash) {
    // Forward slashes are not separators here, so a path written with them comes back whole. A
    // trailing backslash leaves an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"Samples\\Drums\\Kick 1.wav", "Kick 1.wav"},
        {"Kick 1.wav", "Kick 1.wav"},
        {"Samples/Drums/Kick.wav", "Samples/Drums/Kick.wav"},
        {"a\\", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(FileNameOfPath(path), name) << path;
}

TEST(PathOperationsTest, StripExtensionCutsAtTheLastDot) {
    // Only the last dot cuts, so dots inside the stem stay ("Vol. 2.mxgrp" gives "Vol. 2"). A name
    // that is all extension, such as ".wav", leaves nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"Kit 2.mxgrp", "Kit 2"},
        {"Vol. 2.mxgrp", "Vol. 2"},
        {"Kit.B.mxgrp", "Kit.B"},
        {"Kick", "Kick"},
        {".wav", ""},
        {"", ""},
    };
    for (const auto& [name, stem] : cases)
        EXPECT_EQ(StripExtension(name), stem) << name;
}

TEST(PathOperationsTest, WavNamesInAnyCaseAndTheNameOfTheirCopy) {
    const struct {
        const char* name;
        bool isWav;
        const char* copyName;
    } cases[] = {
        {"Crash Dusk.WAV", true, "Crash Dusk.wav"},
        {"OpenHH Ember.Wav", true, "OpenHH Ember.wav"},
        {"Kick.wav", true, "Kick.wav"},
        {"Ride\xc2\xa0Midtown.wAv", true, "Ride\xc2\xa0Midtown.wav"},
        {".WAV", false, ".WAV"},
        {"Loop.wave", false, "Loop.wave"},
        {"Kit.xpm.ogg", false, "Kit.xpm.ogg"},
    };
    // HasWavExtension accepts ".wav" in any letter case, but only when something comes before it.
    // WavCopyName lowers just that extension and returns every name HasWavExtension rejects as
    // given, ".WAV" included. Bytes beyond ASCII in the stem pass through unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(HasWavExtension(c.name), c.isWav) << c.name;
        EXPECT_EQ(WavCopyName(c.name), c.copyName) << c.name;
    }
}

TEST(PathOperationsTest, LiesInsideComparesWholeFoldersWithoutCase) {
    // Folders are compared whole and without case. "\\Library Out" begins with the text "\\Lib"
    // but is not inside that folder, while a folder counts as lying inside itself.
    EXPECT_TRUE(LiesInside("\\Lib\\Samples\\Loops\\out", "\\Lib"));
    EXPECT_TRUE(LiesInside("\\lib\\Out", "\\Lib"));
    EXPECT_TRUE(LiesInside("\\Lib", "\\Lib"));
    EXPECT_FALSE(LiesInside("\\Library Out", "\\Lib"));
    EXPECT_FALSE(LiesInside("\\Out", "\\Lib"));
}

TEST(PathOperationsTest, PathExistsForFilesAndFoldersOfAnyLength) {
    TempFolder folder;
    // WriteFile and MakeFolder return the full path they made, and PathExists checks exactly that
    // path.
    EXPECT_TRUE(platform::PathExists(folder.WriteFile("Kick.wav", "x")));
    EXPECT_TRUE(platform::PathExists(folder.MakeFolder("Groups")));
    EXPECT_FALSE(platform::PathExists(folder.PathOf("Missing.wav")));
    EXPECT_FALSE(platform::PathExists(""));
    // Two 120-character folder names push the full path past 260 characters, the classic Windows
    // path limit. The ASSERT_GE confirms the length before PathExists is asked about it.
    const std::string deep =
        folder.WriteFile(std::string(120, 'a') + "\\" + std::string(120, 'b') + "\\Kick.wav");
    ASSERT_GE(deep.size(), 260u);
    EXPECT_TRUE(platform::PathExists(deep));
}

TEST(PathOperationsTest, StaysInsideLibraryRefusesAbsolutePathsAndParentSteps) {
    // ".." counts as a parent step only when it is a whole component, with either kind of slash,
    // so "..hidden", "x..wav" and "..." stay inside. The empty reference is inside. Rooted paths,
    // drive letters and the drive-relative "C:Kick.wav" are all refused.
    const std::pair<const char*, bool> cases[] = {
        {"Samples/Drums/Kick 1.wav", true},
        {"Samples\\Drums\\Kick 1.wav", true},
        {"Samples/..hidden/x..wav", true},
        {"Samples/.../Kick.wav", true},
        {"", true},
        {"../Outside/Kick.wav", false},
        {"Samples/../../Kick.wav", false},
        {"Samples\\..\\..\\Kick.wav", false},
        {"Samples/..", false},
        {"/etc/passwd", false},
        {"\\Windows\\Kick.wav", false},
        {"C:\\Kick.wav", false},
        {"C:Kick.wav", false},
    };
    for (const auto& [reference, inside] : cases)
        EXPECT_EQ(StaysInsideLibrary(reference), inside) << reference;
}

TEST(PathOperationsTest, CreateFoldersMakesEveryFolderAlongAFolderPath) {
    TempFolder folder;
    const std::string kit = folder.PathOf("Out\\Vintage\\Kit 2\\");
    // A folder path ending in a backslash still creates every level. Calling again when all of
    // them exist also reports success.
    EXPECT_TRUE(platform::CreateFolders(kit, platform::PathKind::Folder));
    EXPECT_TRUE(platform::StatusOf(folder.PathOf("Out\\Vintage\\Kit 2")).isDirectory);
    EXPECT_TRUE(platform::CreateFolders(kit, platform::PathKind::Folder));  // all there already

    const std::string root = folder.PathOf("Root\\Lib");
    EXPECT_TRUE(platform::CreateFolders(root, platform::PathKind::Folder));
    EXPECT_TRUE(platform::StatusOf(root).isDirectory);
}

TEST(PathOperationsTest, CreateFoldersMakesTheFolderOfAFilePathButNotTheFile) {
    TempFolder folder;
    const std::string preview = folder.PathOf("Out\\Vintage\\[Previews]\\Kit 2.xpm.ogg");
    // With PathKind::File, only the folders above the last component are created and the file
    // itself is not. A bare file name with no folder part reports false.
    EXPECT_TRUE(platform::CreateFolders(preview, platform::PathKind::File));
    EXPECT_TRUE(platform::StatusOf(folder.PathOf("Out\\Vintage\\[Previews]")).isDirectory);
    EXPECT_FALSE(platform::PathExists(preview));
    EXPECT_FALSE(platform::CreateFolders("Kit 2.xpm.ogg", platform::PathKind::File));
}

TEST(PathOperationsTest, CreateFoldersReportsAFolderThatCannotBeMade) {
    TempFolder folder;
    // A file called "Out" sits where a folder of that name would have to go. Creating anything
    // below it therefore fails for both path kinds.
    folder.WriteFile("Out", "a file in the way");
    EXPECT_FALSE(platform::CreateFolders(folder.PathOf("Out\\Kits"), platform::PathKind::Folder));
    EXPECT_FALSE(platform::CreateFolders(folder.PathOf("Out\\Kits\\Kit.xpm"), platform::PathKind::File));
}

}  // namespace
}  // namespace kitvane
