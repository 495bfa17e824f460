// A collection loaded into a window and converted in one Process All: the drop-down of its libraries,
// choosing one, the run over all of them and its summary.
#include "events/collection_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli/demo_library.h"
#include "events/library_loading.h"
#include "events/window_run_report.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "tests/support/recording_report.h"
#include "tests/support/recording_services.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::RecordingServices;
using testing::TempFolder;

// A folder "Collection" holding two libraries at different depths, the demo library and a small one
// with one kit and one loop, and an output folder beside it.
class CollectionRunTest : public ::testing::Test {
protected:
    CollectionRunTest() {
        demo = temp.PathOf("Collection\\Demo Library");
        EXPECT_EQ(cli::WriteDemoLibrary(demo, {}), cli::DemoOutcome::Written);
        small = temp.PathOf("Collection\\More\\Small Library");
        temp.WriteFile("Collection/More/Small Library/Groups/Only Kit.mxgrp");
        temp.WriteFile("Collection/More/Small Library/Samples/Loops/Beat 120.wav", "not a riff file");
        session.TemplateFolder = platform::ExecutableFolder();
        session.library.OutputFolder = temp.PathOf("Out");
    }
    // What converting each library alone makes, summed.
    RunSummary EachAloneSummed() {
        RunSummary sum;
        for (const std::string& library : {demo, small}) {
            Session alone = session;
            alone.library.OutputFolder = temp.PathOf("Alone");
            RecordingServices quiet;
            EXPECT_TRUE(LoadLibrary(alone, quiet, library));
            testing::RecordingReport report;
            EXPECT_EQ(ProcessAll(alone, report), RunOutcome::Finished);
            sum.Kits += alone.LastRun.Kits;
            sum.Instruments += alone.LastRun.Instruments;
            sum.Loops += alone.LastRun.Loops;
            sum.OneShotKits += alone.LastRun.OneShotKits;
        }
        return sum;
    }
    bool Wrote(const std::string& relativePath) const {
        return platform::PathExists(temp.PathOf(relativePath));
    }

    TempFolder temp;
    std::string demo;
    std::string small;
    Session session;
    RecordingServices ui;
};

// Every way in that names two libraries loads them as a collection: the drop-down lists both, the first
// is loaded and listed.
TEST_F(CollectionRunTest, AFolderOfLibrariesOrSeveralLibrariesLoadTogether) {
    const std::vector<std::vector<std::string>> drops = {{temp.PathOf("Collection")},
                                                         {temp.PathOf("Collection\\")},
                                                         {demo, small},
                                                         {demo, temp.PathOf("Collection\\More")}};
    for (const auto& drop : drops) {
        RecordingServices window;
        Session loaded = session;
        EXPECT_TRUE(LoadFolders(loaded, window, drop));
        EXPECT_EQ(loaded.Collection, (std::vector<std::string>{demo, small}));
        EXPECT_EQ(window.libraryChoices, (std::vector<std::string>{"Demo Library", "Small Library"}));
        EXPECT_EQ(window.selectedLibrary, 0);
        EXPECT_EQ(window.libraryCount, "2 libraries");
        EXPECT_EQ(loaded.Loaded.Path, demo);
        EXPECT_EQ(loaded.library.LibraryName, "Demo");
        EXPECT_FALSE(window.mainRows.empty());
        EXPECT_TRUE(window.TextsOf("message").empty());
    }
}

// Two libraries of one folder name (letter case ignored) are told apart by the folder above them.
TEST_F(CollectionRunTest, LibrariesOfOneNameAreShownWithTheFolderAbove) {
    const std::string copy = temp.PathOf("Other/demo library");
    ASSERT_EQ(cli::WriteDemoLibrary(copy, {}), cli::DemoOutcome::Written);

    EXPECT_TRUE(LoadFolders(session, ui, {temp.PathOf("Collection"), copy}));
    EXPECT_EQ(session.Collection, (std::vector<std::string>{demo, small, copy}));
    EXPECT_EQ(ui.libraryChoices,
              (std::vector<std::string>{"Collection\\Demo Library", "Small Library", "Other\\demo library"}));
    EXPECT_EQ(ui.libraryCount, "3 libraries");
}

TEST_F(CollectionRunTest, ChoosingALibraryListsItsKitsAndOneLibraryLoadedHidesTheChoice) {
    ASSERT_TRUE(LoadFolders(session, ui, {temp.PathOf("Collection")}));
    ASSERT_EQ(ui.libraryChoices.size(), 2u);

    OnLibraryChosen(session, ui, 1);
    EXPECT_EQ(session.Loaded.Path, small);
    EXPECT_EQ(session.library.LibraryPath, small);
    EXPECT_EQ(session.library.LibraryName, "Small");
    EXPECT_EQ(ui.mainRows, std::vector<std::string>{"Only Kit.mxgrp"});
    EXPECT_EQ(ui.kitsCaption, "Kits (1)");
    EXPECT_EQ(session.Collection.size(), 2u);
    EXPECT_EQ(ui.libraryChoices.size(), 2u);

    OnLibraryChosen(session, ui, 2);  // beyond the list: nothing changes
    EXPECT_EQ(session.Loaded.Path, small);

    // A library loaded alone (here: a folder holding just one) ends the collection.
    EXPECT_TRUE(LoadFolders(session, ui, {temp.PathOf("Collection\\More")}));
    EXPECT_EQ(session.Loaded.Path, small);
    EXPECT_TRUE(session.Collection.empty());
    EXPECT_TRUE(ui.libraryChoices.empty());
    EXPECT_EQ(ui.libraryCount, "");
}

TEST_F(CollectionRunTest, AFolderHoldingNoLibrarySaysSoAsBefore) {
    EXPECT_FALSE(LoadFolders(session, ui, {temp.MakeFolder("Empty")}));
    ASSERT_EQ(ui.TextsOf("message").size(), 1u);
    EXPECT_EQ(ui.TextsOf("message")[0].rfind("Can't find Groups or Kits sub-folder", 0), 0u);
    EXPECT_TRUE(ui.TextsOf("libraries").empty());
}

// The output folder inside the dropped folder holds roots that look like libraries: they are not loaded.
TEST_F(CollectionRunTest, TheOutputFolderIsNoPartOfTheCollection) {
    session.library.OutputFolder = temp.PathOf("Collection\\Out");
    temp.WriteFile("Collection/Out/Demo/Kits/x.mxgrp");
    ASSERT_TRUE(LoadFolders(session, ui, {temp.PathOf("Collection")}));
    EXPECT_EQ(session.Collection, (std::vector<std::string>{demo, small}));
}

TEST_F(CollectionRunTest, ProcessAllConvertsEveryLibraryAndSumsUpTheCollection) {
    const RunSummary alone = EachAloneSummed();
    ASSERT_TRUE(LoadFolders(session, ui, {temp.PathOf("Collection")}));
    OnLibraryChosen(session, ui, 1);
    session.library.AddLibrarySubfolder = 0;  // a collection gives each library its root whatever this says
    session.options.Expansion = 0;

    EXPECT_EQ(ProcessLoadedCollection(session, ui), RunOutcome::Finished);
    EXPECT_TRUE(Wrote("Out\\Demo\\Kits\\Basic Kit.xpm"));
    EXPECT_TRUE(Wrote("Out\\Small\\Loops\\Beat 120.wav"));
    for (const char* root : {"Out\\Demo", "Out\\Small"})  // options apply to every library
        EXPECT_FALSE(Wrote(std::string(root) + "\\Expansion.xml")) << root;
    EXPECT_EQ(session.LastRun.Kits, alone.Kits);
    EXPECT_EQ(session.LastRun.Instruments, alone.Instruments);
    EXPECT_EQ(session.LastRun.Loops, alone.Loops);
    EXPECT_EQ(session.LastRun.OneShotKits, alone.OneShotKits);
    EXPECT_EQ(session.LastRun.Libraries, 2);
    EXPECT_EQ(session.LastRun.OutputRoot, temp.PathOf("Out"));
    EXPECT_TRUE(RunSummaryText(session.LastRun).ends_with(" in 2 libraries"));

    // Each library's log begins with its line; the window is given back with the chosen library.
    const std::vector<std::string> log = ui.TextsOf("log");
    EXPECT_EQ(std::count(log.begin(), log.end(), "****FINISHED****"), 2);
    EXPECT_NE(std::find(log.begin(), log.end(), "****Library: " + small + "****"), log.end());
    // The list shows the log of every library, not only of the last, so no account goes out of view.
    EXPECT_EQ(ui.mainRows.front(), log.front());
    EXPECT_EQ(std::count(ui.mainRows.begin(), ui.mainRows.end(), "****FINISHED****"), 2);
    EXPECT_EQ(ui.status, "All Done!");
    EXPECT_TRUE(ui.controlsEnabled);
    EXPECT_EQ(ui.progressPosition, 0);
    EXPECT_EQ(session.library.LibraryPath, small);
    EXPECT_EQ(session.library.AddLibrarySubfolder, 0);
    EXPECT_EQ(session.Loaded.Path, small);
    EXPECT_EQ(ui.outputInfo, temp.PathOf("Out") + "\\");
    EXPECT_TRUE(ui.TextsOf("message").empty());

    // While the controls are off, no library's end switches them on; the status names the library.
    const auto& calls = ui.calls;
    const auto off = std::find(calls.begin(), calls.end(), RecordingServices::Call{"enable", "off"});
    const auto on = std::find(off, calls.end(), RecordingServices::Call{"enable", "on"});
    EXPECT_NE(off, calls.end());
    EXPECT_EQ(std::count(off, on, RecordingServices::Call{"enable", "on"}), 0);
    EXPECT_NE(std::find(off, on, RecordingServices::Call{"status", "Small (2 of 2): Creating Drum Kits..."}),
              on);

    // One bar for the collection: it only ever moves forward, though each stage starts its own from zero.
    std::vector<int> bar;
    for (auto call = off; call != on; ++call) {
        if (call->target == "progressPosition")
            bar.push_back(std::stoi(call->text));
    }
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GT(bar.back(), kRunBarRange / 2);
}

// A library refused during the run is said in the log, never in a box, and the others still run.
TEST_F(CollectionRunTest, ARefusedLibraryIsLoggedAndTheOthersRun) {
    ASSERT_TRUE(LoadFolders(session, ui, {temp.PathOf("Collection")}));
    std::filesystem::remove_all(platform::ToNativePath(demo + "\\Groups"));
    std::filesystem::remove_all(platform::ToNativePath(demo + "\\Kits"));

    EXPECT_EQ(ProcessLoadedCollection(session, ui), RunOutcome::Finished);
    EXPECT_TRUE(ui.TextsOf("message").empty());
    const std::vector<std::string> log = ui.TextsOf("log");
    EXPECT_NE(std::find(log.begin(), log.end(), "Can't find Groups or Kits sub-folder in the entered path"),
              log.end());
    EXPECT_TRUE(Wrote("Out\\Small\\Loops\\Beat 120.wav"));
    EXPECT_EQ(session.LastRun.Libraries, 1);
    EXPECT_EQ(RunSummaryText(session.LastRun).find(" in "), std::string::npos);
}

TEST_F(CollectionRunTest, NoOutputFolderRefusesTheRunInABox) {
    session.library.OutputFolder.clear();
    ASSERT_TRUE(LoadFolders(session, ui, {temp.PathOf("Collection")}));
    EXPECT_EQ(ProcessLoadedCollection(session, ui), RunOutcome::Refused);
    EXPECT_EQ(ui.TextsOf("message"), std::vector<std::string>{kNoOutputFolderMessage});
    EXPECT_TRUE(ui.controlsEnabled);
}

TEST_F(CollectionRunTest, AStopEndsTheCollectionAndGivesTheWindowBack) {
    ASSERT_TRUE(LoadFolders(session, ui, {temp.PathOf("Collection")}));
    ui.onPump = [&](int) { ui.stopRequested = true; };
    EXPECT_EQ(ProcessLoadedCollection(session, ui), RunOutcome::Stopped);
    EXPECT_EQ(ui.status, kStoppedStatus);
    EXPECT_TRUE(ui.controlsEnabled);
    EXPECT_FALSE(Wrote("Out\\Small"));
    EXPECT_EQ(session.library.LibraryPath, demo);
}

}  // namespace
}  // namespace kitvane
