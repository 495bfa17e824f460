/*
 * Checks LoadLibrary, which takes a folder path into the session's LibraryModel and returns the
 * main-list rows, the two captions and any messages in a LoadShown. A fixture writes a small
 * library of two group files and one instrument sample. The tests check what the loader derives
 * from it: the group folder, with Groups chosen before Kits, the library name, the trimmed path,
 * and what a failed load leaves behind. LibraryListRows is checked on a hand-filled session.
 */
#include "events/library_loading.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library/enumeration.h"
#include "library/library_loader.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::TempFolder;

class LoadLibraryTest : public ::testing::Test {
protected:
    // Writes two group files, one under Vintage, and one wav under
    // Samples/Instruments/Keys/E-Piano; the tests expect these to list as two kits and one
    // instrument. Returns the library folder's full path.
    std::string MakeLibrary(const std::string& name) {
        temp.WriteFile(name + "/Groups/Kit 1.mxgrp");
        temp.WriteFile(name + "/Groups/Vintage/Kit 2.mxgrp");
        temp.WriteFile(name + "/Samples/Instruments/Keys/E-Piano/EP A2.wav");
        return temp.PathOf(name);
    }
    TempFolder temp;
    Session session;
};

TEST_F(LoadLibraryTest, LoadsListsAndCounts) {
    const std::string root = MakeLibrary("Dark Pressure Library");
    const LoadShown shown = LoadLibrary(session, root);
    EXPECT_TRUE(shown.found);
    const LibraryModel& library = session.library;
    EXPECT_EQ(library.LibraryPath, root);
    EXPECT_EQ(library.GroupsFolder, root + "\\Groups");
    EXPECT_EQ(library.GroupSubfolder, "\\Groups\\");
    EXPECT_EQ(library.InstrumentsFolder, root + "\\Samples\\Instruments");
    // The folder Dark Pressure Library yields the name Dark Pressure, without its trailing Library
    // word.
    EXPECT_EQ(library.LibraryName, "Dark Pressure");
    // A group in a subfolder is listed relative to the group folder, joined with a backslash.
    EXPECT_EQ(shown.rows, (std::vector<std::string>{"Kit 1.mxgrp", "Vintage\\Kit 2.mxgrp"}));
    EXPECT_EQ(shown.kitsCaption, "Kits (2)");
    EXPECT_EQ(shown.instrumentsCaption, "Instruments (1)");
    // With no output folder set, the destination line is just the library name between
    // backslashes.
    EXPECT_EQ(OutputInfoText(library), "\\Dark Pressure\\");
    EXPECT_TRUE(shown.messages.empty());
    EXPECT_TRUE(shown.libraryChoices.empty());
}

TEST_F(LoadLibraryTest, OneTrailingBackslashIsRemoved) {
    const std::string root = MakeLibrary("Lib");
    LoadLibrary(session, root + "\\");
    EXPECT_EQ(session.library.LibraryPath, root);
    EXPECT_EQ(session.library.GroupList.size(), 2u);
    // Only one trailing backslash is trimmed, so a doubled one leaves the path ending in a single
    // backslash.
    LoadLibrary(session, root + "\\\\");
    EXPECT_EQ(session.library.LibraryPath, root + "\\");
}

// With both Groups and Kits present, only Groups is listed; with Kits alone, the group folder and
// its subfolder text switch to Kits.
TEST_F(LoadLibraryTest, GroupsIsPreferredOverKits) {
    temp.WriteFile("Both/Groups/G.mxgrp");
    temp.WriteFile("Both/Kits/K.mxgrp");
    temp.WriteFile("KitsOnly/Kits/K.mxgrp");
    LoadLibrary(session, temp.PathOf("Both"));
    EXPECT_EQ(session.library.GroupList, std::vector<std::string>{"G.mxgrp"});
    LoadLibrary(session, temp.PathOf("KitsOnly"));
    EXPECT_EQ(session.library.GroupsFolder, temp.PathOf("KitsOnly\\Kits"));
    EXPECT_EQ(session.library.GroupSubfolder, "\\Kits\\");
    EXPECT_EQ(session.library.GroupList, std::vector<std::string>{"K.mxgrp"});
}

// A failed load says why, as the command line does, and takes the library loaded before off the lists.
TEST_F(LoadLibraryTest, FailureSaysItsCauseAndClearsTheLists) {
    const std::string root = MakeLibrary("Good Library");
    const std::string file = temp.WriteFile("Kit.mxgrp");
    const std::string empty = temp.MakeFolder("Empty");
    const std::string missing = temp.PathOf("No Such Library");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {file, file + " is a file, not a library folder"},
        {missing, missing + " does not exist"},
        {empty, "Can't find Groups or Kits sub-folder in the entered path\r\n" + empty +
                    "\\Kits\r\n\r\nThis app works on each Expansion library separate, you need "
                    "to drop a path to a Single Expansion Library to convert it"},
    };
    for (const auto& c : cases) {
        // Each case first loads the good library and switches to the instruments view, so the
        // checks below show that the failure reset ShowInstruments to 0 and emptied both lists.
        LoadLibrary(session, root);
        session.library.ShowInstruments = 1;
        const LoadShown shown = LoadLibrary(session, c.path);
        EXPECT_FALSE(shown.found);
        EXPECT_FALSE(session.Loaded.Found);
        EXPECT_EQ(shown.messages, std::vector<std::string>{c.message});
        const LibraryModel& library = session.library;
        // The failed path is still kept as LibraryPath, and the group folder takes its Kits form
        // because no Groups folder was found.
        EXPECT_EQ(library.LibraryPath, c.path);
        EXPECT_EQ(library.GroupsFolder, c.path + "\\Kits");
        EXPECT_EQ(library.GroupSubfolder, "\\Kits\\");
        EXPECT_EQ(library.ShowInstruments, 0);
        EXPECT_TRUE(library.InstrumentList.empty());
        EXPECT_EQ(shown.kitsCaption, "Kits (0)");
        EXPECT_EQ(shown.instrumentsCaption, "Instruments (0)");
        EXPECT_TRUE(shown.rows.empty());
    }
}

// Path text is UTF-8 on every platform; on Windows it reaches the system as UTF-16.
TEST_F(LoadLibraryTest, ALibraryUnderANonAsciiPathLoadsWithItsNames) {
    // Nested accented folders: rows still come sorted, Kick Äß before Kit 1, and the name loses
    // its Library word as an ASCII one does.
    const std::string root = MakeLibrary("Sons d'Été/Démo Ünïcødé Library");
    temp.WriteFile("Sons d'Été/Démo Ünïcødé Library/Groups/Kick Äß.mxgrp");
    const LoadShown shown = LoadLibrary(session, root);
    EXPECT_EQ(session.library.LibraryName, "Démo Ünïcødé");
    EXPECT_EQ(shown.rows, (std::vector<std::string>{"Kick Äß.mxgrp", "Kit 1.mxgrp", "Vintage\\Kit 2.mxgrp"}));
    EXPECT_EQ(shown.instrumentsCaption, "Instruments (1)");
    EXPECT_TRUE(shown.messages.empty());
}

#ifdef _WIN32
// A dropped drive root "D:\" is kept as "D:", and its group folder is looked for at "D:\Groups".
TEST_F(LoadLibraryTest, ADriveRootIsTheDriveWithoutItsBackslash) {
    // The drive letter and colon from the temp folder's path, such as C:. The test is skipped when
    // that drive's root holds Groups or Kits, since the load would then succeed.
    const std::string drive = temp.Path().substr(0, 2);
    if (platform::StatusOf(drive + "\\Groups").exists || platform::StatusOf(drive + "\\Kits").exists)
        GTEST_SKIP() << drive << " holds a library";
    const LoadShown loaded = LoadLibrary(session, drive + "\\");
    EXPECT_EQ(session.library.LibraryPath, drive);
    EXPECT_EQ(session.library.GroupsFolder, drive + "\\Kits");
    const std::string shown =
        "Can't find Groups or Kits sub-folder in the entered path\r\n" + drive + "\\Kits\r\n";
    ASSERT_EQ(loaded.messages.size(), 1u);
    EXPECT_EQ(loaded.messages[0].substr(0, shown.size()), shown);
}
#endif

TEST_F(LoadLibraryTest, EmptyGroupFolderGivesEmptyList) {
    // An existing but empty Groups folder still loads: there is no message, and both counts are
    // zero.
    temp.MakeFolder("Empty/Groups");
    const LoadShown shown = LoadLibrary(session, temp.PathOf("Empty"));
    EXPECT_TRUE(shown.rows.empty());
    EXPECT_EQ(shown.kitsCaption, "Kits (0)");
    EXPECT_EQ(shown.instrumentsCaption, "Instruments (0)");
    EXPECT_TRUE(shown.messages.empty());
}

// ShowInstruments 0 gives GroupList's names; 1 gives each instrument as category - name, with its
// sample count in brackets.
TEST(LibraryListRows, ShowTheChosenView) {
    Session session;
    session.library.GroupList = {"Kit 1.mxgrp"};
    AddInstrumentSample(session.library, "E-Piano", "Keys", "Keys\\E-Piano\\EP A2.wav");
    EXPECT_EQ(LibraryListRows(session), std::vector<std::string>{"Kit 1.mxgrp"});
    session.library.ShowInstruments = 1;
    EXPECT_EQ(LibraryListRows(session), std::vector<std::string>{"Keys - E-Piano [1 wavs]"});
}

}  // namespace
}  // namespace kitvane
