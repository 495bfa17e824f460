#include "events/window_events.h"

#include <gtest/gtest.h>

#include "batch/run_log.h"
#include "cli/demo_library.h"
#include "platform/file_system.h"
#include "tests/support/recording_services.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::RecordingServices;
using testing::TempFolder;


// A window's session with the demo library written but not loaded, and an output folder; the recording
// services' capture leaves the members as the test typed them.
class WindowEventsTest : public ::testing::Test {
protected:
    WindowEventsTest() {
        library = temp.PathOf("Demo Library");
        EXPECT_EQ(cli::WriteDemoLibrary(library, {}), cli::DemoOutcome::Written);
        session.TemplateFolder = platform::ExecutableFolder();
        session.library.OutputFolder = temp.PathOf("Out");
    }
    void Type(const std::string& libraryPath) { session.library.LibraryPath = libraryPath; }
    std::vector<std::string> Messages() const { return ui.TextsOf("message"); }
    bool Wrote(const std::string& relativePath) const {
        return platform::PathExists(temp.PathOf("Out\\Demo\\" + relativePath));
    }

    TempFolder temp;
    std::string library;
    Session session;
    RecordingServices ui;
    InMemoryProfile profile;
};

TEST_F(WindowEventsTest, EnterLoadsTheTypedLibraryAndAnEmptyFieldNothing) {
    Type("");
    OnLibraryPathEntered(session, ui);
    EXPECT_TRUE(ui.mainRows.empty());
    EXPECT_TRUE(Messages().empty());

    Type(library + "\\");
    OnLibraryPathEntered(session, ui);
    EXPECT_EQ(session.library.LibraryPath, library);
    EXPECT_EQ(ui.mainRows.size(), 4u);
    EXPECT_EQ(ui.outputInfo, temp.PathOf("Out\\Demo\\"));
    EXPECT_EQ(session.Loaded.Path, library);
    EXPECT_TRUE(session.Loaded.Found);
}

TEST_F(WindowEventsTest, LeavingTheFieldLoadsOnlyAFolderNotLoadedLast) {
    Type(library);
    OnLibraryPathLeft(session, ui);
    EXPECT_EQ(ui.mainRows.size(), 4u);
    ui.mainRows.clear();
    OnLibraryPathLeft(session, ui);
    EXPECT_TRUE(ui.mainRows.empty()) << "the same folder was loaded again";

    // A folder that does not load says so once, however often the field is left.
    Type(temp.PathOf("Nowhere"));
    OnLibraryPathLeft(session, ui);
    OnLibraryPathLeft(session, ui);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], temp.PathOf("Nowhere") + " does not exist");
    EXPECT_FALSE(session.Loaded.Found);

    Type("");
    OnLibraryPathLeft(session, ui);
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(WindowEventsTest, ProcessAllLoadsATypedLibraryFirstAndCountsWhatItMade) {
    Type(library);
    EXPECT_EQ(OnProcessAllClicked(session, ui), RunOutcome::Finished);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Wrote("Kits\\Basic Kit.xpm"));
    EXPECT_TRUE(Wrote("Keygroups\\Keys\\Soft Piano.xpm"));
    EXPECT_TRUE(Wrote("One Shots\\Stabs\\Stabs.xpm"));
    const RunSummary& made = session.LastRun;
    EXPECT_EQ(made.OutputRoot, temp.PathOf("Out\\Demo"));
    EXPECT_EQ(made.Kits, 3);  // the fourth group uses internal sounds only
    EXPECT_EQ(made.Instruments, 4);  // two of them from one folder
    EXPECT_EQ(made.Loops, 4);
    EXPECT_EQ(made.OneShotKits, 1);

    // A second run over the same output finds it complete and says so, not that it made nothing.
    const RunSummary first = made;
    EXPECT_EQ(OnProcessAllClicked(session, ui), RunOutcome::Finished);
    EXPECT_EQ(RunSummaryText(session.LastRun), RunSummaryText(first));
}

TEST_F(WindowEventsTest, ProcessAllRefusesAFolderThatDoesNotLoad) {
    // Typed and never loaded, or loaded earlier without groups: the run loads it, and its message is
    // the only one; nothing is written, not even the output folder.
    for (const bool loadedBefore : {false, true}) {
        SCOPED_TRACE(loadedBefore);
        RecordingServices fresh;
        ui = fresh;
        Type(temp.PathOf("Typo Library"));
        if (loadedBefore)
            OnLibraryPathEntered(session, ui);
        EXPECT_EQ(OnProcessAllClicked(session, ui), RunOutcome::Refused);
        ASSERT_EQ(Messages().size(), loadedBefore ? 2u : 1u);
        EXPECT_EQ(Messages().back(), temp.PathOf("Typo Library") + " does not exist");
        EXPECT_TRUE(ui.TextsOf("enable").empty());
        EXPECT_FALSE(platform::PathExists(temp.PathOf("Out")));
    }
}

TEST_F(WindowEventsTest, AStoppedRunGivesTheWindowBack) {
    Type(library);
    ui.onPump = [this](int pumpNumber) { ui.stopRequested = pumpNumber == 1; };
    EXPECT_EQ(OnProcessAllClicked(session, ui), RunOutcome::Stopped);
    EXPECT_EQ(ui.TextsOf("enable"), (std::vector<std::string>{"off", "on"}));
    EXPECT_EQ(ui.status, kStoppedStatus);
    EXPECT_EQ(ui.progressPosition, 0);
    EXPECT_TRUE(session.ListShowsLog);
    EXPECT_EQ(session.LastRun.Kits, 1);  // the program in progress when the stop came was finished
}

TEST_F(WindowEventsTest, EnterInTheOutputFieldTakesTheFolderAsABrowseDoes) {
    session.library.OutputFolder = "D:\\Typed\\";
    OnOutputFolderEntered(session, profile, ui);
    EXPECT_EQ(session.library.OutputFolder, "D:\\Typed");
    EXPECT_EQ(profile.GetString(kSettingsSection, kOutputFolderValue, ""), "D:\\Typed");
    EXPECT_EQ(ui.outputInfo, "D:\\Typed\\<library name>\\");
    EXPECT_EQ(ui.TextsOf("push").size(), 1u);
}

TEST_F(WindowEventsTest, TheDestinationLineFollowsTheFieldsAsTheyAreEdited) {
    // Each edit is captured before the line is composed: the recorder's capture stands for the window's.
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
        ui.onCapture = [&] {
            session.library.OutputFolder = edit.outputFolder;
            session.library.LibraryName = edit.libraryName;
            session.library.AddLibrarySubfolder = edit.subfolder;
        };
        OnDestinationEdited(session, ui);
        EXPECT_EQ(ui.outputInfo, edit.shown);
    }
    EXPECT_FALSE(profile.Contains(kSettingsSection, kOutputFolderValue));
}

TEST(RunSummaryText, NamesTheCountsThatAreNotZero) {
    const struct {
        RunSummary made;
        const char* text;
    } cases[] = {
        {{"", 44, 20, 403, 14}, "44 kits, 20 instruments, 403 loops, 14 one-shot kits"},
        {{"", 1, 1, 1, 1}, "1 kit, 1 instrument, 1 loop, 1 one-shot kit"},
        {{"", 0, 2, 0, 0}, "2 instruments"},
        {{"", 0, 0, 0, 0}, "Nothing was made"},
        {{"", 3, 0, 2, 0, 3}, "3 kits, 2 loops in 3 libraries"},
        {{"", 0, 0, 0, 0, 2}, "Nothing was made in 2 libraries"},
        {{"", 1, 0, 0, 0, 1}, "1 kit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunSummaryText(c.made), c.text);
}

}  // namespace
}  // namespace kitvane
