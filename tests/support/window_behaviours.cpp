#include "tests/support/window_behaviours.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "batch/run_log.h"
#include "cli/demo_library.h"
#include "events/dialog_template.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"

namespace kitvane::testing {
namespace {

namespace c = control;

std::vector<std::string> DemoKits() {
    return {"Basic Kit.mxgrp", "Internal Sounds.mxgrp", platform::ForDisplay("Vintage\\Analog\\Deep Kit.mxgrp"),
            platform::ForDisplay("Vintage\\Velocity Kit.mxgrp")};
}


// The files below folder whose names end in ending, by their paths below it with "/".
void CollectFiles(const std::string& folder, const std::string& relative, const std::string& ending,
                  std::vector<std::string>& files) {
    for (const platform::DirectoryEntry& entry : platform::ListDirectory(folder)) {
        if (entry.status.isDirectory)
            CollectFiles(folder + "\\" + entry.name, relative + entry.name + "/", ending, files);
        else if (entry.name.ends_with(ending))
            files.push_back(relative + entry.name);
    }
}

std::vector<std::string> FilesBelow(const std::string& folder, const std::string& ending) {
    std::vector<std::string> files;
    CollectFiles(folder, "", ending, files);
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

const std::vector<std::string> kDemoPrograms = {
    "Keygroups/Bass/Gravel.xpm",     "Keygroups/Bass/Sub Bass.xpm", "Keygroups/Bass/Velvet.xpm",
    "Keygroups/Keys/Soft Piano.xpm", "Kits/Basic Kit.xpm",          "One Shots/Stabs/Stabs.xpm",
    "Vintage/Analog/Deep Kit.xpm",   "Vintage/Velocity Kit.xpm",
};

std::vector<std::string> ProgramsBelow(const std::string& folder) {
    return FilesBelow(folder, ".xpm");
}

std::string WriteCollection(TempFolder& temp) {
    const std::string collection = temp.MakeFolder("Collection");
    EXPECT_EQ(cli::WriteDemoLibrary(collection + "\\Démo Library", {}), cli::DemoOutcome::Written);
    temp.WriteFile("Collection/Plus/Small Library/Groups/Only Kit.mxgrp");
    temp.WriteFile("Collection/Plus/Small Library/Samples/Loops/Beat 120.wav", "not a riff file");
    return collection;
}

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
    ASSERT_GT(log.size(), 3u);
    EXPECT_EQ(log.front(), "****Drum Kits****");
    EXPECT_EQ(log.back(), kFinishedLine);
    // The sample that the demo's deep kit names and the library lacks is accounted for, as its group
    // file names it on every system.
    EXPECT_EQ(log[log.size() - 3], "****Not converted****");
    EXPECT_EQ(log[log.size() - 2], "Deep Kit: Samples/Drums/Snare/Snare Tape.wav not found");
    EXPECT_EQ(user.TextOf(c::kRunSummary), "3 kits, 4 instruments, 4 loops, 1 one-shot kit");
    EXPECT_TRUE(user.Shown(c::kRunSummary));
    EXPECT_TRUE(user.Shown(c::kShowLastRun));
    // Beside the log the waves list shows nothing: no program of the run is selected.
    EXPECT_TRUE(user.Rows(c::kWavesList).empty());

    // A click on the log selects a row and keeps the log.
    user.ClickRow(c::kMainList, 0);
    EXPECT_EQ(user.Rows(c::kMainList), log);
    EXPECT_TRUE(user.Rows(c::kWavesList).empty());
    user.Click(c::kShowKits);
    EXPECT_EQ(user.Rows(c::kMainList), DemoKits());
    user.ClickRow(c::kMainList, 0);
    EXPECT_FALSE(user.Rows(c::kWavesList).empty());
    user.Click(c::kShowLastRun);
    EXPECT_EQ(user.Rows(c::kMainList), log);
    EXPECT_TRUE(user.Rows(c::kWavesList).empty());

    user.Drop(library);
    EXPECT_FALSE(user.Shown(c::kRunSummary));
    EXPECT_FALSE(user.Shown(c::kOpenOutput));
    EXPECT_EQ(user.Rows(c::kMainList), DemoKits());
    user.Click(c::kShowLastRun);
    EXPECT_EQ(user.Rows(c::kMainList), log);
}

void ExpectStopToSayWhatWasMade(WindowUser& user, const std::string& library, const std::string& outputRoot) {
    user.Drop(library);
    EXPECT_FALSE(user.Shown(c::kStop));
    user.RunAndStopAtOnce();
    EXPECT_EQ(user.TextOf(c::kStatus), kStoppedStatus);
    EXPECT_EQ(ProgramsBelow(outputRoot), std::vector<std::string>{"Kits/Basic Kit.xpm"});
    EXPECT_FALSE(user.Shown(c::kStop));
    for (int id : kRunLockedControls)
        EXPECT_TRUE(user.Enabled(id)) << id;
    // What was made before the stop is said, as after a finished run, and can be opened.
    EXPECT_TRUE(user.Shown(c::kRunSummary));
    EXPECT_EQ(user.TextOf(c::kRunSummary), "1 kit");
    ASSERT_TRUE(user.Shown(c::kOpenOutput));
    user.Click(c::kOpenOutput);
    EXPECT_EQ(user.OpenedFolders(), std::vector<std::string>{outputRoot});
    EXPECT_TRUE(user.Rows(c::kWavesList).empty());

    // The window goes on working: the next run converts everything.
    user.RunToTheEnd();
    EXPECT_EQ(ProgramsBelow(outputRoot), kDemoPrograms);
    EXPECT_EQ(user.TextOf(c::kRunSummary), "3 kits, 4 instruments, 4 loops, 1 one-shot kit");
}

void ExpectACollectionToBeChosenFromKeptAndConvertedWhole(WindowUser& user, const std::string& collection,
                                                          const std::string& output) {
    EXPECT_FALSE(user.Shown(c::kLibraries));
    EXPECT_FALSE(user.Shown(c::kLibraryCount));
    user.Drop(collection);
    ASSERT_TRUE(user.Shown(c::kLibraries));
    EXPECT_TRUE(user.Shown(c::kLibraryCount));
    EXPECT_EQ(user.Items(c::kLibraries), (std::vector<std::string>{"Démo Library", "Small Library"}));
    EXPECT_EQ(user.Selection(c::kLibraries), 0);
    EXPECT_EQ(user.TextOf(c::kLibraryCount), "2 libraries");
    EXPECT_EQ(user.Rows(c::kMainList), DemoKits());
    // The field names the folder that was loaded; the destination line the root each library gets.
    EXPECT_EQ(user.TextOf(c::kLibraryPath), platform::ForDisplay(collection));
    EXPECT_EQ(user.TextOf(c::kOutputInfo), platform::ForDisplay(output + "\\Démo\\"));

    user.Choose(c::kLibraries, 1);
    EXPECT_EQ(user.Rows(c::kMainList), std::vector<std::string>{"Only Kit.mxgrp"});
    EXPECT_EQ(user.TextOf(c::kLibraryName), "Small");
    EXPECT_EQ(user.TextOf(c::kShowKits), "Kits (1)");
    EXPECT_EQ(user.TextOf(c::kLibraryPath), platform::ForDisplay(collection));
    EXPECT_EQ(user.TextOf(c::kOutputInfo), platform::ForDisplay(output + "\\Small\\"));

    // Enter on the collection's folder keeps the collection and the library chosen.
    user.TypeAndEnter(c::kLibraryPath, collection);
    EXPECT_EQ(user.Items(c::kLibraries).size(), 2u);
    EXPECT_EQ(user.Selection(c::kLibraries), 1);
    EXPECT_EQ(user.Rows(c::kMainList), std::vector<std::string>{"Only Kit.mxgrp"});

    user.RunToTheEnd();
    EXPECT_EQ(user.TextOf(c::kStatus), kAllDoneStatus);
    // The log is longer than the list: its end, with what was not converted, is what shows.
    EXPECT_EQ(user.Rows(c::kMainList).back(), kFinishedLine);
    EXPECT_TRUE(user.LastRowInView(c::kMainList));
    EXPECT_EQ(ProgramsBelow(output + "\\Démo"), kDemoPrograms);
    EXPECT_EQ(platform::ReadWholeFile(output + "\\Small\\Loops\\Beat 120.wav"), "not a riff file");
    const std::string summary = user.TextOf(c::kRunSummary);
    const std::size_t loops = FilesBelow(output + "\\Démo\\Loops", "").size() + 1;
    EXPECT_TRUE(summary.ends_with(" in 2 libraries")) << summary;
    EXPECT_NE(summary.find(std::to_string(loops) + " loops"), std::string::npos) << summary;
    user.Click(c::kOpenOutput);
    EXPECT_EQ(user.OpenedFolders(), std::vector<std::string>{output});

    // The window is given back on the library chosen, the collection still loaded.
    user.Click(c::kShowKits);
    EXPECT_EQ(user.Rows(c::kMainList), std::vector<std::string>{"Only Kit.mxgrp"});
    EXPECT_EQ(user.Selection(c::kLibraries), 1);
    EXPECT_TRUE(user.Enabled(c::kLibraries));
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace kitvane::testing
