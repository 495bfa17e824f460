/*
 * Checks NamesForGroup, which maps one group entry (a path relative to the library's group folder)
 * to the names and paths of the drum program built from it. The cases cover the kit-folder option,
 * nested subfolders, entries at the top of the group folder and names with extra dots. The preview
 * tests walk a real TempFolder with WalkLibrary, because the preview's source is looked up among
 * the library's listed files.
 */
#include "convert/output_names.h"

#include <gtest/gtest.h>

#include "library/enumeration.h"
#include "platform/file_system.h"
#include "tests/support/temp_folder.h"
#include "text/name_text.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

using testing::TempFolder;

TEST(OutputNamesTest, NamesFollowTheEntryAndTheKitFolderOption) {
    struct Case {
        const char* entry;
        int kitFolder;
        const char* programName;
        const char* kitFolderName;
        const char* programFolder;
        const char* programFile;
        const char* previewDestination;
    };
    // An entry at the top of the group folder, such as "Kit 1.mxgrp", gets the kit folder "Kits".
    // A kit folder value of 1 adds a folder named after the program. "Kit.B.mxgrp" loses only its
    // last extension and stays "Kit.B".
    const Case cases[] = {
        {"Vintage\\Kit 2.mxgrp", 0, "Kit 2", "Vintage", "D:\\Out\\Vintage\\", "D:\\Out\\Vintage\\Kit 2.xpm",
         "D:\\Out\\Vintage\\[Previews]\\Kit 2.xpm.ogg"},
        {"Vintage\\Kit 2.mxgrp", 1, "Kit 2", "Vintage", "D:\\Out\\Vintage\\Kit 2\\",
         "D:\\Out\\Vintage\\Kit 2\\Kit 2.xpm", "D:\\Out\\Vintage\\Kit 2\\[Previews]\\Kit 2.xpm.ogg"},
        {"Kit 1.mxgrp", 0, "Kit 1", "Kits", "D:\\Out\\Kits\\", "D:\\Out\\Kits\\Kit 1.xpm",
         "D:\\Out\\Kits\\[Previews]\\Kit 1.xpm.ogg"},
        {"Kit 1.mxgrp", 1, "Kit 1", "Kits", "D:\\Out\\Kits\\Kit 1\\", "D:\\Out\\Kits\\Kit 1\\Kit 1.xpm",
         "D:\\Out\\Kits\\Kit 1\\[Previews]\\Kit 1.xpm.ogg"},
        {"Kits\\Kit.mxgrp", 0, "Kit", "Kits", "D:\\Out\\Kits\\", "D:\\Out\\Kits\\Kit.xpm",
         "D:\\Out\\Kits\\[Previews]\\Kit.xpm.ogg"},
        {"Vintage\\Analog\\Vol. 2.mxgrp", 0, "Vol. 2", "Vintage\\Analog", "D:\\Out\\Vintage\\Analog\\",
         "D:\\Out\\Vintage\\Analog\\Vol. 2.xpm", "D:\\Out\\Vintage\\Analog\\[Previews]\\Vol. 2.xpm.ogg"},
        {"Kit.B.mxgrp", 0, "Kit.B", "Kits", "D:\\Out\\Kits\\", "D:\\Out\\Kits\\Kit.B.xpm",
         "D:\\Out\\Kits\\[Previews]\\Kit.B.xpm.ogg"},
    };
    LibraryModel library;
    library.LibraryPath = "C:\\Lib";
    for (const Case& c : cases) {
        const DrumOutputNames names = NamesForGroup(library, c.kitFolder, "D:\\Out", c.entry);
        // With no GroupSubfolder set, the group file is looked for under LibraryPath\Groups\.
        EXPECT_EQ(names.GroupFilePath, std::string("C:\\Lib\\Groups\\") + c.entry);
        EXPECT_EQ(names.ProgramName, c.programName) << c.entry;
        EXPECT_EQ(names.KitFolder, c.kitFolderName) << c.entry;
        EXPECT_EQ(names.ProgramFolder, c.programFolder) << c.entry << " " << c.kitFolder;
        EXPECT_EQ(names.ProgramFile, c.programFile) << c.entry << " " << c.kitFolder;
        EXPECT_EQ(names.PreviewDestination, c.previewDestination) << c.entry << " " << c.kitFolder;
        // The wave preview goes beside the ogg one. For example, ...\[Previews]\Kit 2.xpm.ogg
        // loses ".ogg" and gains ".wav", giving ...\[Previews]\Kit 2.xpm.wav.
        EXPECT_EQ(names.PreviewWaveDestination, StripExtension(c.previewDestination) + ".wav") << c.entry;
    }
}

TEST(OutputNamesTest, GroupFileNameKeepsItsExtensionAndTheGroupSubfolderIsUsed) {
    LibraryModel library;
    library.LibraryPath = "C:\\Lib";
    // The subfolder is given with a separator on each side and is joined in as is, so the group is
    // looked for under Kits rather than Groups.
    library.GroupSubfolder = "\\Kits\\";
    const DrumOutputNames names = NamesForGroup(library, 0, "D:\\Out", "Vintage\\Kit 2.mxgrp");
    EXPECT_EQ(names.GroupFilePath, "C:\\Lib\\Kits\\Vintage\\Kit 2.mxgrp");
    // GroupFileName is the entry's last component with its extension kept, unlike ProgramName.
    EXPECT_EQ(names.GroupFileName, "Kit 2.mxgrp");
}

TEST(OutputNamesTest, PreviewSourcePrefersTheDotPreviewsFolder) {
    TempFolder lib;
    LibraryModel library;
    library.LibraryPath = lib.Path();
    const std::string groups = lib.Path() + "\\Groups\\Vintage";

    // The preview as the library's walk finds it.
    const auto previewSource = [&] {
        // Files is a snapshot of the library, so the library is walked again after each file is
        // written.
        library.Files = WalkLibrary(lib.Path(), "");
        return NamesForGroup(library, 0, "D:\\Out", "Vintage\\Kit 2.mxgrp").PreviewSource;
    };
    // Neither exists: the "previews" form, untested.
    EXPECT_EQ(previewSource(), groups + "\\previews\\Kit 2.mxgrp.ogg");

    // Only "previews" exists, and it is chosen.
    lib.WriteFile("Groups\\Vintage\\previews\\Kit 2.mxgrp.ogg", "ogg");
    EXPECT_EQ(previewSource(), groups + "\\previews\\Kit 2.mxgrp.ogg");

    // Once ".previews" exists as well, it wins over "previews".
    lib.WriteFile("Groups\\Vintage\\.previews\\Kit 2.mxgrp.ogg", "ogg");
    EXPECT_EQ(previewSource(), groups + "\\.previews\\Kit 2.mxgrp.ogg");
}

// Libraries are made on file systems that ignore case; on one that doesn't, the folder is found all the
// same, in whatever case it was written.
TEST(OutputNamesTest, PreviewFolderIsFoundInAnyLetterCase) {
    // Each variant is tested in a folder of its own, so only one spelling exists at a time.
    for (const char* folder : {".Previews", "PREVIEWS", ".PREVIEWS"}) {
        TempFolder lib;
        LibraryModel library;
        library.LibraryPath = lib.Path();
        const std::string preview = std::string("Groups\\") + folder + "\\Kit 2.mxgrp.ogg";
        lib.WriteFile(preview, "ogg");
        library.Files = WalkLibrary(lib.Path(), "");
        // A file system that ignores case finds it under the name asked for; one that doesn't, under its own.
        const std::string found = NamesForGroup(library, 0, "D:\\Out", "Kit 2.mxgrp").PreviewSource;
        // The found path is compared with the written one ignoring ASCII case, because which
        // spelling comes back depends on the file system. The path must also exist.
        EXPECT_TRUE(platform::PathExists(found) && EqualIgnoringAsciiCase(found, lib.PathOf(preview))) << folder << ": " << found;
    }
}

}  // namespace
}  // namespace kitvane
