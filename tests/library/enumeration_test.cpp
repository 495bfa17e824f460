/*
 * Exercises the library walk and the listings built from it. WalkLibrary takes one snapshot of a
 * library folder, leaving out an excluded folder, and WavFilesBelow, ArtworkFiles and the
 * LibraryFiles queries answer from that snapshot rather than from the disk. ListLibrary fills a
 * LibraryModel's group list, its kept walk and its instrument entries, and InstrumentRowText turns
 * those entries into display rows. Paths are written with backslashes throughout and are made
 * native only where the test calls std::filesystem itself.
 */
#include "library/enumeration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::TempFolder;

// The library's files below a folder of it that a name test takes, from one walk of the library.
std::vector<std::string> WalkedBelow(const std::string& library, const std::string& folder,
                                     const std::string& excluded = "") {
    // Each call walks the whole library again and then filters the walk, so every call sees a
    // fresh snapshot; folder is relative to the library root.
    return WavFilesBelow(WalkLibrary(library, excluded), folder);
}

// Only names ending exactly in lowercase .mxgrp with something before the extension are expected,
// so Kit.MXGRP and a bare .mxgrp are dropped, while the folder Something.mxgrp is entered. Paths
// come back relative to GroupsFolder. The expected order puts b between A and Something, so names
// compare without regard to case, and each subfolder's files sit at the subfolder's own place in
// its parent.
TEST(ListLibrary, GroupFilesDepthFirstInListingOrderWithExactExtension) {
    TempFolder temp;
    for (const char* name : {"A.mxgrp", "Sub/Kit.mxgrp", "Sub/Deeper/Kit.mxgrp", "Sub/Zed.mxgrp", "Z.mxgrp",
                             "Kit.MXGRP", ".mxgrp", "notes.txt", "Something.mxgrp/Inner.mxgrp", "b.mxgrp"}) {
        temp.WriteFile(std::string("Lib/Groups/") + name);
    }
    // A group file outside GroupsFolder must not appear in GroupList.
    temp.WriteFile("Lib/Samples/Kit.mxgrp");
    LibraryModel library;
    library.LibraryPath = temp.PathOf("Lib");
    library.GroupsFolder = temp.PathOf("Lib\\Groups");
    ListLibrary(library, "");
    EXPECT_EQ(library.GroupList,
              (std::vector<std::string>{"A.mxgrp", "b.mxgrp", "Something.mxgrp\\Inner.mxgrp", "Sub\\Deeper\\Kit.mxgrp",
                                        "Sub\\Kit.mxgrp", "Sub\\Zed.mxgrp", "Z.mxgrp"}));
    // ListLibrary keeps its walk in library.Files, rooted at LibraryPath.
    EXPECT_EQ(library.Files.Root(), library.LibraryPath);
}

// The extension test ignores case but needs exactly .wav after a nonempty name, so .wav, .WAV and
// x.wave are dropped. Loops Extra shares the text prefix Loops but is a sibling, so Fill.wav is
// not below Loops. Results are relative to the folder that was asked for.
TEST(WavFilesBelow, TakesWavInAnyCaseLongerThanItsExtensionBelowTheFolder) {
    TempFolder temp;
    for (const char* name : {"Loops/C3.wav", "Loops/.wav", "Loops/.WAV", "Loops/Loop.WAV", "Loops/Kick.Wav",
                             "Loops/x.wave", "Loops/Drums/Beat 01 [120].wav", "Loops Extra/Fill.wav", "Top.wav"})
        temp.WriteFile(name);
    EXPECT_EQ(WalkedBelow(temp.Path(), "Loops"),
              (std::vector<std::string>{"C3.wav", "Drums\\Beat 01 [120].wav", "Kick.Wav", "Loop.WAV"}));
    EXPECT_EQ(WalkedBelow(temp.Path(), "Loops\\Drums"), std::vector<std::string>{"Beat 01 [120].wav"});
    // A folder that is not in the walk gives an empty list, not an error.
    EXPECT_TRUE(WalkedBelow(temp.Path(), "Missing").empty());
}

// An output folder inside the library holds what a run wrote: the walk never enters it.
TEST(WalkLibrary, NeverEntersTheExcludedFolder) {
    TempFolder temp;
    for (const char* name : {"Loops/a.wav", "Loops/out/Demo/Loops/a.wav", "Loops/outer/b.wav", "Groups/Kit.mxgrp",
                             "Groups/out/Kit.mxgrp"})
        temp.WriteFile(name);
    // The excluded path is absolute. Loops\outer is still listed although it starts with the same
    // letters as out, so exclusion matches whole folders, not text prefixes.
    EXPECT_EQ(WalkedBelow(temp.Path(), "Loops", temp.PathOf("Loops\\out\\Demo")),
              (std::vector<std::string>{"a.wav", "outer\\b.wav"}));
    // Excluding a folder also removes it and everything below it from the snapshot's folder
    // records, so Has fails at both levels.
    const LibraryFiles files = WalkLibrary(temp.Path(), temp.PathOf("Loops\\out"));
    EXPECT_TRUE(files.Has("Loops\\outer"));
    EXPECT_FALSE(files.Has("Loops\\out"));
    EXPECT_FALSE(files.Has("Loops\\out\\Demo"));
}

// The expected list takes .png or .jpg files in any case whose name contains artwork in any case,
// at any depth, as absolute paths. It leaves out .jpeg, .gif and images without that word.
// MST_Artwork.JPG precedes MST_artwork.png because the names compare without case.
TEST(ArtworkFiles, TakesPngAndJpgNamedArtworkInAnyCaseAnywhereBelow) {
    TempFolder temp;
    for (const char* name : {"PAResources/image/Lib/MST_artwork.png", "PAResources/image/Lib/MST_Artwork.JPG",
                             "Artwork.jpeg", "artwork.gif", "cover.png", "Samples/artworks old.png"})
        temp.WriteFile(name);
    EXPECT_EQ(ArtworkFiles(WalkLibrary(temp.Path(), "")),
              (std::vector<std::string>{temp.PathOf("PAResources\\image\\Lib\\MST_Artwork.JPG"),
                                        temp.PathOf("PAResources\\image\\Lib\\MST_artwork.png"),
                                        temp.PathOf("Samples\\artworks old.png")}));
}

// What a run reads of its library comes from its one walk: statuses, bytes and paths in another case.
TEST(WalkLibrary, GivesStatusesBytesAndPathsIgnoringCase) {
    TempFolder temp;
    temp.WriteFile("Lib/Groups/Kit.mxgrp", "12345");
    temp.WriteFile("Lib/Samples/Drums/Hihat/OpenHH Ember.wav", std::string(1000, 'k'));
    temp.WriteFile("Lib/Samples/Loops/Beat.wav", std::string(300, 'b'));
    temp.WriteFile("Lib/Samples/Loops Extra/Fill.wav", std::string(20, 'f'));
    const std::string root = temp.PathOf("Lib");
    const LibraryFiles files = WalkLibrary(root, "");

    // 1325 is the sum of every file: 5 + 1000 + 300 + 20. An empty folder argument means the whole
    // library.
    EXPECT_EQ(files.BytesBelow(""), 1325u);
    // Only Beat.wav's 300 bytes count; the 20 bytes in the sibling Loops Extra do not.
    EXPECT_EQ(files.BytesBelow("Samples\\Loops"), 300u);
    EXPECT_EQ(files.BytesBelow("Groups"), 5u);
    EXPECT_EQ(files.BytesBelow("Missing"), 0u);
    // A missing root walks to an empty snapshot instead of failing.
    EXPECT_EQ(WalkLibrary(temp.PathOf("Missing"), "").BytesBelow(""), 0u);

    const std::string beat = root + "\\Samples\\Loops\\Beat.wav";
    const platform::FileStatus walked = files.StatusOf(beat);
    // At the time of the walk, the walked status equals what the file system reports.
    EXPECT_EQ(walked, platform::StatusOf(beat));
    EXPECT_EQ(walked.size, 300u);
    // The walk's status stands for the run, even once the file has changed since.
    temp.WriteFile("Lib/Samples/Loops/Beat.wav", "changed");
    EXPECT_EQ(files.StatusOf(beat), walked);
    // A file the walk did not list is asked of the file system.
    temp.WriteFile("Lib/Samples/Loops/New.wav", "new");
    EXPECT_EQ(files.StatusOf(root + "\\Samples\\Loops\\New.wav").size, 3u);

    // A library made where case is ignored names "Samples/Drums/HiHat/..." for the folder "Hihat".
    EXPECT_EQ(files.FindIgnoringCase("Samples\\Loops\\Beat.wav"), beat);
    EXPECT_EQ(files.FindIgnoringCase("samples\\Drums\\HiHat\\openhh ember.WAV"),
              root + "\\Samples\\Drums\\Hihat\\OpenHH Ember.wav");
    EXPECT_FALSE(files.FindIgnoringCase("Samples\\Drums\\HiHat\\OpenHH Dusk.wav"));
    // Folders resolve as well as files.
    EXPECT_EQ(files.FindIgnoringCase("samples\\drums\\HIHAT"), root + "\\Samples\\Drums\\Hihat");
}

#ifndef _WIN32
// Loops\Sub\Back points at Loops itself and must not be entered, or the walk would loop.
// Loops\Linked points outside Loops and is followed, so c.wav appears under Linked.
TEST(WalkLibrary, LinkBackIntoAnOuterFolderIsNotFollowed) {
    TempFolder temp;
    temp.WriteFile("Loops/a.wav");
    temp.WriteFile("Loops/Sub/b.wav");
    std::filesystem::create_directory_symlink(platform::ToNativePath(temp.PathOf("Loops")),
                                              platform::ToNativePath(temp.PathOf("Loops\\Sub\\Back")));
    temp.WriteFile("Elsewhere/c.wav");
    std::filesystem::create_directory_symlink(platform::ToNativePath(temp.PathOf("Elsewhere")),
                                              platform::ToNativePath(temp.PathOf("Loops\\Linked")));
    EXPECT_EQ(WalkedBelow(temp.Path(), "Loops"), (std::vector<std::string>{"a.wav", "Linked\\c.wav", "Sub\\b.wav"}));
}
#endif

// Each row shows a category and a name: the top folder below Samples\Instruments is the category,
// and the innermost folder is the name, with a trailing Samples dropped. A wav lying directly in
// Instruments gets its own row named after the file. Acoustic\Piano Samples and Electric\Piano
// both yield the name Piano and merge into one row under the first category, with 2 wavs.
TEST(EnumerateInstruments, NamesCategoriesAndMerges) {
    TempFolder temp;
    for (const char* name :
         {"Samples/Instruments/Grand Piano/Grand Piano C3.wav", "Samples/Instruments/Keys/E-Piano/EP A2.wav",
          "Samples/Instruments/Keys/E-Piano/EP A3.wav",
          "Samples/Instruments/Strings/Cello Samples/Cello C2.wav", "Samples/Instruments/Bell C4.wav",
          "Samples/Instruments/Acoustic/Piano Samples/P C1.wav",
          "Samples/Instruments/Electric/Piano/P C2.wav"}) {
        temp.WriteFile(name);
    }
    LibraryModel library;
    library.LibraryPath = temp.Path();
    ListLibrary(library, "");
    std::vector<std::string> rows;
    for (const auto& entry : library.InstrumentList)
        rows.push_back(InstrumentRowText(entry));
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Acoustic - Piano [2 wavs]", "Bell C4.wav - Bell C4.wav [1 wavs]",
                                        "Grand Piano - Grand Piano [1 wavs]", "Keys - E-Piano [2 wavs]",
                                        "Strings - Cello [1 wavs]"}));
    // The merged entry keeps both sample paths relative to Instruments. At this stage it holds a
    // root note of 0 and one layer list for each sample.
    const InstrumentEntry& piano = library.InstrumentList[0];
    EXPECT_EQ(piano.SamplePaths,
              (std::vector<std::string>{"Acoustic\\Piano Samples\\P C1.wav", "Electric\\Piano\\P C2.wav"}));
    EXPECT_EQ(piano.RootNotes, (std::vector<unsigned>{0, 0}));
    EXPECT_EQ(piano.Layers.size(), 2u);
}

// The stale entry placed in the list beforehand must be gone afterwards, so ListLibrary replaces
// InstrumentList rather than appending to it, even when Samples\Instruments does not exist.
TEST(EnumerateInstruments, NoInstrumentsFolderIsNoError) {
    TempFolder temp;
    LibraryModel library;
    library.LibraryPath = temp.Path();
    library.InstrumentList.emplace_back();
    ListLibrary(library, "");
    EXPECT_TRUE(library.InstrumentList.empty());
}

}  // namespace
}  // namespace kitvane
