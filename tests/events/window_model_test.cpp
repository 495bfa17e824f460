// The window model without a window: each event's transition of what a window shows.
#include "events/window_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "batch/run_log.h"
#include "cli/demo_library.h"
#include "cli/group_file_bytes.h"
#include "events/dialog_template.h"
#include "events/window_run_report.h"
#include "platform/file_system.h"
#include "tests/support/fake_window_host.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::FakeHost;
using testing::TempFolder;

// A profile that holds an output folder, as a start after an earlier one finds it.
InMemoryProfile ProfileWithOutput(const std::string& output) {
    InMemoryProfile profile;
    profile.WriteString(kSettingsSection, kOutputFolderValue, output);
    return profile;
}

// The demo library and a second library of the same folder name below a folder "Collection", an
// output folder stored in the profile, and a model over them.
class WindowModelTest : public ::testing::Test {
protected:
    WindowModelTest() {
        demo = temp.PathOf("Collection\\Kitvane Demo Library");
        EXPECT_EQ(cli::WriteDemoLibrary(demo, {}), cli::DemoOutcome::Written);
        other = temp.PathOf("Collection\\More\\Kitvane Demo Library");
        temp.WriteFile("Collection/More/Kitvane Demo Library/Groups/Only Kit.mxgrp");
        temp.WriteFile("Collection/More/Kitvane Demo Library/Samples/Loops/Beat 120.wav", "not a riff file");
        session.TemplateFolder = platform::ExecutableFolder();
    }
    std::vector<std::string> Rows() const { return model.MainList().rows; }

    TempFolder temp;
    std::string demo;
    std::string other;
    Session session;
    InMemoryProfile profile = ProfileWithOutput(temp.PathOf("Out"));
    FakeHost host;
    WindowModel model{session, profile, host};
};

const std::vector<std::string> kDemoGroups = {"Basic Kit.mxgrp", "Internal Sounds.mxgrp",
                                              "Vintage\\Analog\\Deep Kit.mxgrp", "Vintage\\Velocity Kit.mxgrp"};

TEST_F(WindowModelTest, AtStartNothingIsLoadedOrRun) {
    EXPECT_EQ(model.KitsCaption(), "Kits");
    EXPECT_EQ(model.InstrumentsCaption(), "Instruments");
    EXPECT_EQ(model.View(), MainView::Kits);
    EXPECT_FALSE(model.LastRunShown());
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(model.Running());
    EXPECT_FALSE(model.SummaryShown());
    EXPECT_EQ(model.OutputInfo(), temp.PathOf("Out") + "\\<library name>\\");
    EXPECT_TRUE(model.LibraryChoices().empty());
}

TEST_F(WindowModelTest, ADropListsTheLibraryAndTheViewsSwitch) {
    model.Drop({demo});
    EXPECT_EQ(model.LibraryField(), demo);
    EXPECT_EQ(model.LibraryName(), "Kitvane Demo");
    EXPECT_EQ(model.KitsCaption(), "Kits (4)");
    EXPECT_EQ(Rows(), kDemoGroups);
    EXPECT_EQ(model.OutputInfo(), temp.PathOf("Out\\Kitvane Demo\\"));

    model.SelectMainRow(0);
    EXPECT_FALSE(model.WavesList().rows.empty());
    model.SelectWavesRow(0);
    EXPECT_EQ(model.SelectedSample(), demo + "\\" + "Samples\\Drums\\Kick\\Kick Round.wav");
    model.ChooseView(MainView::Instruments);
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_TRUE(model.WavesList().rows.empty());
    model.TypeLibraryName("Mine");
    EXPECT_EQ(model.OutputInfo(), temp.PathOf("Out\\Mine\\"));
}

// A failed load says why, as the command line does, and leaves no library of before on screen.
TEST_F(WindowModelTest, AFailedLoadSaysItsCauseAndClearsTheLibrary) {
    const std::string file = temp.WriteFile("Kit.mxgrp");
    const std::string missing = temp.PathOf("no such library");
    const std::string empty = temp.MakeFolder("Empty");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {missing, missing + " does not exist"},
        {file, file + " is a file, not a library folder"},
        {empty, "Can't find Groups or Kits sub-folder in the entered path\r\n" + empty + "\\Kits\r\n\r\n"},
    };
    for (const auto& c : cases) {
        model.Drop({demo});
        model.SelectMainRow(2);
        host.messages.clear();
        model.TypeLibraryField(c.path);
        model.EnterLibraryField();
        ASSERT_EQ(host.messages.size(), 1u) << c.path;
        EXPECT_EQ(host.messages[0].rfind(c.message, 0), 0u) << host.messages[0];
        EXPECT_TRUE(Rows().empty()) << c.path;
        EXPECT_TRUE(model.WavesList().rows.empty()) << c.path;
        EXPECT_EQ(model.KitsCaption(), "Kits (0)");
        EXPECT_EQ(model.InstrumentsCaption(), "Instruments (0)");
        EXPECT_EQ(model.LibraryName(), "<library name>");
        EXPECT_EQ(model.LibraryField(), c.path);
        // Leaving the field, or Process All, says so no second time and writes nothing.
        model.LeaveLibraryField();
        EXPECT_EQ(host.messages.size(), 1u);
    }
    host.messages.clear();
    EXPECT_EQ(model.ProcessAll(), RunOutcome::Refused);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_FALSE(platform::PathExists(temp.PathOf("Out")));
}

TEST_F(WindowModelTest, TypingLoadsOnlyOnEnterOrLeavingAndOnlyWhatChanged) {
    model.TypeLibraryField(demo);
    EXPECT_TRUE(Rows().empty());
    model.LeaveLibraryField();
    EXPECT_EQ(Rows(), kDemoGroups);
    model.SelectMainRow(1);
    model.LeaveLibraryField();
    EXPECT_EQ(model.MainList().selected, 1) << "the same folder was loaded again";
    model.TypeLibraryField(demo + "\\");
    model.EnterLibraryField();
    EXPECT_EQ(model.MainList().selected, -1);
    EXPECT_EQ(model.LibraryField(), demo);
}

// A collection: the field names its folder, Enter keeps it, and the destination line names the root each
// library's run writes into.
TEST_F(WindowModelTest, ACollectionKeepsItsFolderAndNamesEachLibrarysRoot) {
    model.Drop({temp.PathOf("Collection")});
    EXPECT_EQ(model.LibraryField(), temp.PathOf("Collection"));
    ASSERT_EQ(model.LibraryChoices().size(), 2u);
    EXPECT_EQ(model.LibraryCountText(), "2 libraries");
    EXPECT_EQ(model.OutputInfo(), temp.PathOf("Out\\Kitvane Demo\\"));
    model.ChooseLibrary(1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Only Kit.mxgrp"});
    EXPECT_EQ(model.OutputInfo(), temp.PathOf("Out\\Kitvane Demo (2)\\"));
    EXPECT_EQ(model.LibraryField(), temp.PathOf("Collection"));

    model.EnterLibraryField();
    EXPECT_EQ(model.LibraryChoices().size(), 2u);
    EXPECT_EQ(model.ProcessAll(), RunOutcome::Finished);
    EXPECT_TRUE(platform::PathExists(temp.PathOf("Out\\Kitvane Demo (2)\\Loops\\Beat 120.wav")));
    EXPECT_TRUE(model.SummaryText().ends_with(" in 2 libraries")) << model.SummaryText();

    // A library alone hides the choice again.
    model.Drop({demo});
    EXPECT_TRUE(model.LibraryChoices().empty());
    EXPECT_EQ(model.OutputInfo(), temp.PathOf("Out\\Kitvane Demo\\"));
}

// A run: the main list shows its log as it grows, the bar only moves forward, the inputs are off; at
// its end the summary shows and Last run keeps the log, whatever the main list shows next.
TEST_F(WindowModelTest, ARunShowsItsLogAndItsSummaryUntilTheNextLoad) {
    model.Drop({demo});
    std::vector<int> bar;
    bool runningInPumps = true;
    host.onPump = [&] {
        bar.push_back(model.ProgressPosition());
        runningInPumps = runningInPumps && model.Running() && model.View() == MainView::LastRun;
    };
    EXPECT_EQ(model.ProcessAll(), RunOutcome::Finished);
    ASSERT_FALSE(bar.empty());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GT(bar.back(), kRunBarRange / 2);
    EXPECT_TRUE(runningInPumps);

    EXPECT_FALSE(model.Running());
    EXPECT_EQ(model.Status(), kAllDoneStatus);
    EXPECT_EQ(model.View(), MainView::LastRun);
    EXPECT_TRUE(model.WavesList().rows.empty()) << "the last program's samples stayed beside the log";
    const std::vector<std::string> log = Rows();
    EXPECT_EQ(log.front(), "****Drum Kits****");
    EXPECT_EQ(log.back(), kFinishedLine);
    EXPECT_TRUE(model.SummaryShown());
    EXPECT_EQ(model.SummaryText(), "3 kits, 4 instruments, 4 loops, 1 one-shot kit");
    EXPECT_EQ(model.OutputRoot(), temp.PathOf("Out\\Kitvane Demo"));

    // A row of the log is selected, never replaced by the library.
    model.SelectMainRow(3);
    EXPECT_EQ(Rows(), log);
    model.ChooseView(MainView::Kits);
    EXPECT_EQ(Rows(), kDemoGroups);
    model.ChooseView(MainView::LastRun);
    EXPECT_EQ(Rows(), log);

    // A second run over the same output finds it complete and says so, not that it made nothing.
    EXPECT_EQ(model.ProcessAll(), RunOutcome::Finished);
    EXPECT_EQ(model.SummaryText(), "3 kits, 4 instruments, 4 loops, 1 one-shot kit");

    // Another load: the summary goes, the log stays at hand.
    model.Drop({other});
    EXPECT_FALSE(model.SummaryShown());
    EXPECT_TRUE(model.LastRunShown());
    EXPECT_EQ(model.View(), MainView::Kits);
    model.ChooseView(MainView::LastRun);
    EXPECT_EQ(Rows(), log);
}

// A run converts the library as it stands when it begins, and the views then show that library: a kit
// added after the load is converted, counted and listed.
TEST_F(WindowModelTest, ARunConvertsAndShowsTheLibraryAsItStandsWhenItBegins) {
    model.Drop({demo});
    EXPECT_EQ(model.KitsCaption(), "Kits (4)");
    temp.WriteFile("Collection/Kitvane Demo Library/Groups/Added Kit.mxgrp",
                   cli::GroupFileBytes({"Samples/Drums/Kick/Kick Round.wav"}));
    EXPECT_EQ(model.ProcessAll(), RunOutcome::Finished);
    EXPECT_EQ(model.KitsCaption(), "Kits (5)");
    EXPECT_TRUE(platform::PathExists(temp.PathOf("Out\\Kitvane Demo\\Kits\\Added Kit.xpm")));
    model.ChooseView(MainView::Kits);
    EXPECT_EQ(Rows().front(), "Added Kit.mxgrp");
}

// Stop: the run ends after the program in progress; the window says "Stopped" and what was made.
TEST_F(WindowModelTest, AStopSaysWhatWasMade) {
    model.Drop({demo});
    bool droppedDuringRun = false;
    host.onPump = [&] {
        if (!droppedDuringRun) {
            droppedDuringRun = true;
            model.Drop({other});  // ignored: the run walks the lists
            EXPECT_EQ(model.Status(), kDropDuringRun);
        }
        model.Stop();
    };
    EXPECT_EQ(model.ProcessAll(), RunOutcome::Stopped);
    EXPECT_EQ(model.Status(), kStoppedStatus);
    EXPECT_FALSE(model.Running());
    EXPECT_EQ(model.ProgressPosition(), 0);
    EXPECT_TRUE(model.SummaryShown());
    EXPECT_EQ(model.SummaryText(), "1 kit");
    EXPECT_EQ(model.LibraryField(), demo);
    EXPECT_NE(std::find(Rows().begin(), Rows().end(), "Basic Kit.mxgrp"), Rows().end());
}

TEST_F(WindowModelTest, TheDestinationLineFollowsTheFieldsAsTheyAreEdited) {
    const struct {
        std::string outputFolder;
        std::string libraryName;
        int subfolder;
        std::string shown;
    } edits[] = {
        {"E:\\MPC", "<library name>", 1, "E:\\MPC\\<library name>\\"},
        {"E:\\MPC\\New", "<library name>", 1, "E:\\MPC\\New\\<library name>\\"},
        {"E:\\MPC\\New", "Drums", 1, "E:\\MPC\\New\\Drums\\"},
        {"E:\\MPC\\New", "Drums", 0, "E:\\MPC\\New\\"},
    };
    for (const auto& edit : edits) {
        model.TypeOutputFolder(edit.outputFolder);
        model.TypeLibraryName(edit.libraryName);
        model.ClickOption(OptionCheckBox::AddLibrarySubfolder, edit.subfolder);
        EXPECT_EQ(model.OutputInfo(), edit.shown);
    }
    // Typed, not entered: the stored output folder is the one of before.
    EXPECT_EQ(profile.GetString(kSettingsSection, kOutputFolderValue, ""), temp.PathOf("Out"));
}

TEST_F(WindowModelTest, OptionsAndTheOutputFolderPersist) {
    model.ClickOption(OptionCheckBox::CopyLoops, 0);
    EXPECT_EQ(profile.GetInt(kSettingsSection, "CopyLoops", 1), 0);
    model.ChooseOption(&ConversionOptions::KitVolume, 3);
    EXPECT_EQ(model.CurrentSession().options.KitVolume, 3);
    model.TypeOutputFolder(temp.PathOf("Typed") + "\\");
    model.EnterOutputFolder();
    EXPECT_EQ(model.OutputFolder(), temp.PathOf("Typed"));
    EXPECT_EQ(profile.GetString(kSettingsSection, kOutputFolderValue, ""), temp.PathOf("Typed"));
    model.ClickOption(OptionCheckBox::AddLibrarySubfolder, 0);
    EXPECT_EQ(model.OutputInfo(), temp.PathOf("Typed") + "\\");
    model.BrowseOutput(std::nullopt);
    EXPECT_EQ(model.OutputFolder(), temp.PathOf("Typed"));
}

}  // namespace
}  // namespace kitvane
