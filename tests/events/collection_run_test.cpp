// A collection loaded into a window and converted in one Process All: the drop-down of its libraries,
// choosing one, the run over all of them and its summary.
#include "events/collection_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli/demo_library.h"
#include "events/library_loading.h"
#include "events/window_model.h"
#include "events/window_run_report.h"
#include "library/library_loader.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "tests/support/recording_report.h"
#include "tests/support/fake_window_host.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::FakeHost;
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
            EXPECT_TRUE(LoadLibrary(alone, library).found);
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
};

// The collection loaded into a window, whose model runs it, with its output folder stored before.
class CollectionInWindowTest : public CollectionRunTest {
protected:
    CollectionInWindowTest() { model.Drop({temp.PathOf("Collection")}); }
    InMemoryProfile profile = [this] {
        InMemoryProfile stored;
        stored.WriteString(kSettingsSection, kOutputFolderValue, session.library.OutputFolder);
        return stored;
    }();
    FakeHost host;
    WindowModel model{session, profile, host};
};

// Every way in that names two libraries loads them as a collection: the drop-down lists both, the first
// is loaded and listed.
TEST_F(CollectionRunTest, AFolderOfLibrariesOrSeveralLibrariesLoadTogether) {
    const std::vector<std::vector<std::string>> drops = {{temp.PathOf("Collection")},
                                                         {temp.PathOf("Collection\\")},
                                                         {demo, small},
                                                         {demo, temp.PathOf("Collection\\More")}};
    for (const auto& drop : drops) {
        Session loaded = session;
        const LoadShown shown = LoadFolders(loaded, drop);
        EXPECT_TRUE(shown.found);
        EXPECT_EQ(loaded.Collection, (std::vector<std::string>{demo, small}));
        EXPECT_EQ(shown.libraryChoices, (std::vector<std::string>{"Demo Library", "Small Library"}));
        EXPECT_EQ(loaded.Loaded.Path, demo);
        EXPECT_EQ(loaded.library.LibraryName, "Demo");
        EXPECT_FALSE(shown.rows.empty());
        EXPECT_TRUE(shown.messages.empty());
        // The window selects the first and counts them.
        InMemoryProfile profile;
        FakeHost host;
        Session inWindow = session;
        WindowModel model(inWindow, profile, host);
        model.Drop(drop);
        EXPECT_EQ(model.SelectedLibrary(), 0);
        EXPECT_EQ(model.LibraryCountText(), "2 libraries");
    }
}

// Two libraries of one folder name (letter case ignored) are told apart by the folder above them.
TEST_F(CollectionRunTest, LibrariesOfOneNameAreShownWithTheFolderAbove) {
    const std::string copy = temp.PathOf("Other/demo library");
    ASSERT_EQ(cli::WriteDemoLibrary(copy, {}), cli::DemoOutcome::Written);

    const LoadShown shown = LoadFolders(session, {temp.PathOf("Collection"), copy});
    EXPECT_TRUE(shown.found);
    EXPECT_EQ(session.Collection, (std::vector<std::string>{demo, small, copy}));
    EXPECT_EQ(shown.libraryChoices,
              (std::vector<std::string>{"Collection\\Demo Library", "Small Library", "Other\\demo library"}));
}

TEST_F(CollectionRunTest, ChoosingALibraryListsItsKitsAndOneLibraryLoadedHidesTheChoice) {
    ASSERT_EQ(LoadFolders(session, {temp.PathOf("Collection")}).libraryChoices.size(), 2u);

    const LoadShown chosen = OnLibraryChosen(session, 1);
    EXPECT_EQ(session.Loaded.Path, small);
    EXPECT_EQ(session.library.LibraryPath, small);
    EXPECT_EQ(session.library.LibraryName, "Small");
    EXPECT_EQ(chosen.rows, std::vector<std::string>{"Only Kit.mxgrp"});
    EXPECT_EQ(chosen.kitsCaption, "Kits (1)");
    EXPECT_EQ(session.Collection.size(), 2u);
    EXPECT_TRUE(chosen.libraryChoices.empty());  // the drop-down stays as it is

    EXPECT_TRUE(OnLibraryChosen(session, 2).rows.empty());  // beyond the list: nothing changes
    EXPECT_EQ(session.Loaded.Path, small);

    // A library loaded alone (here: a folder holding just one) ends the collection.
    const LoadShown alone = LoadFolders(session, {temp.PathOf("Collection\\More")});
    EXPECT_TRUE(alone.found);
    EXPECT_EQ(session.Loaded.Path, small);
    EXPECT_TRUE(session.Collection.empty());
    EXPECT_TRUE(alone.libraryChoices.empty());
}

TEST_F(CollectionRunTest, AFolderHoldingNoLibrarySaysSoAsBefore) {
    const LoadShown shown = LoadFolders(session, {temp.MakeFolder("Empty")});
    EXPECT_FALSE(shown.found);
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_EQ(shown.messages[0].rfind("Can't find Groups or Kits sub-folder", 0), 0u);
    EXPECT_TRUE(shown.libraryChoices.empty());
}

// The output folder inside the dropped folder holds roots that look like libraries: they are not loaded.
TEST_F(CollectionRunTest, TheOutputFolderIsNoPartOfTheCollection) {
    session.library.OutputFolder = temp.PathOf("Collection\\Out");
    temp.WriteFile("Collection/Out/Demo/Kits/x.mxgrp");
    ASSERT_TRUE(LoadFolders(session, {temp.PathOf("Collection")}).found);
    EXPECT_EQ(session.Collection, (std::vector<std::string>{demo, small}));
}

TEST_F(CollectionInWindowTest, ProcessAllConvertsEveryLibraryAndSumsUpTheCollection) {
    const RunSummary alone = EachAloneSummed();
    model.ChooseLibrary(1);
    session.library.AddLibrarySubfolder = 0;  // a collection gives each library its root whatever this says
    session.options.Expansion = 0;

    // While the inputs are off, no library's end switches them on; the status names the library.
    bool runningInPumps = true;
    std::vector<std::string> statuses;
    std::vector<int> bar;
    host.onPump = [&] {
        runningInPumps = runningInPumps && model.Running();
        statuses.push_back(model.Status());
        bar.push_back(model.ProgressPosition());
    };
    EXPECT_EQ(model.ProcessAll(), RunOutcome::Finished);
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

    // Each library's log begins with its line, and the list shows the log of every library, not only of
    // the last, so no account goes out of view; the window is given back with the chosen library.
    const std::vector<std::string>& log = model.MainList().rows;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "****Library: " + demo + "****");
    EXPECT_NE(std::find(log.begin(), log.end(), "****Library: " + small + "****"), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "****FINISHED****"), 2);
    EXPECT_EQ(model.Status(), "All Done!");
    EXPECT_FALSE(model.Running());
    EXPECT_EQ(model.ProgressPosition(), 0);
    EXPECT_EQ(session.library.LibraryPath, small);
    EXPECT_EQ(session.library.AddLibrarySubfolder, 0);
    EXPECT_EQ(session.Loaded.Path, small);
    EXPECT_EQ(OutputInfoText(session.library), temp.PathOf("Out") + "\\");
    EXPECT_TRUE(host.messages.empty());

    EXPECT_TRUE(runningInPumps);
    EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(),
                            [](const std::string& status) { return status.starts_with("Small (2 of 2): "); }));
    // One bar for the collection: it only ever moves forward, though each stage starts its own from zero.
    ASSERT_FALSE(bar.empty());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GT(bar.back(), kRunBarRange / 2);
}

// A library refused during the run is said in the log, never in a box, and the others still run.
TEST_F(CollectionInWindowTest, ARefusedLibraryIsLoggedAndTheOthersRun) {
    std::filesystem::remove_all(platform::ToNativePath(demo + "\\Groups"));
    std::filesystem::remove_all(platform::ToNativePath(demo + "\\Kits"));

    EXPECT_EQ(model.ProcessAll(), RunOutcome::Finished);
    EXPECT_TRUE(host.messages.empty());
    const std::vector<std::string>& log = model.MainList().rows;
    EXPECT_NE(std::find(log.begin(), log.end(), "Can't find Groups or Kits sub-folder in the entered path"),
              log.end());
    EXPECT_TRUE(Wrote("Out\\Small\\Loops\\Beat 120.wav"));
    EXPECT_EQ(session.LastRun.Libraries, 1);
    EXPECT_EQ(RunSummaryText(session.LastRun).find(" in "), std::string::npos);
}

TEST_F(CollectionInWindowTest, NoOutputFolderRefusesTheRunInABox) {
    model.TypeOutputFolder("");
    EXPECT_EQ(model.ProcessAll(), RunOutcome::Refused);
    EXPECT_EQ(host.messages, std::vector<std::string>{kNoOutputFolderMessage});
    EXPECT_FALSE(model.Running());
}

TEST_F(CollectionInWindowTest, AStopEndsTheCollectionAndGivesTheWindowBack) {
    host.onPump = [&] { model.Stop(); };
    EXPECT_EQ(model.ProcessAll(), RunOutcome::Stopped);
    EXPECT_EQ(model.Status(), kStoppedStatus);
    EXPECT_FALSE(model.Running());
    EXPECT_FALSE(Wrote("Out\\Small"));
    EXPECT_EQ(session.library.LibraryPath, demo);
}

}  // namespace
}  // namespace kitvane
