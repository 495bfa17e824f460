/*
 * Tests whole conversion runs (ProcessAll, ProcessCollection and ConvertLibrary) against real
 * temporary folders, with a RecordingReport capturing every message, log line, status and progress
 * count the run reports. The fixture points the template folder at an empty temp folder and
 * switches the kit, loop and keygroup stages off, so each test enables only the stages it checks.
 * Tests change the world mid-run through the report's onPump hook, which fires while a run drains
 * its message queue: it requests a stop or deletes templates. RunTemplatesTest copies the
 * templates from the executable's folder and deletes them once used, which shows that a run reads
 * each template at most once.
 */
#include "batch/process_all.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "batch/collection.h"
#include "cli/group_file_bytes.h"
#include "library/enumeration.h"
#include "library/library_loader.h"
#include "platform/file_system.h"
#include "tests/support/recording_report.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::RecordingReport;
using testing::TempFolder;

class ProcessAllTest : public ::testing::Test {
protected:
    // The template folder is created empty, so a stage that needs a template finds none unless a
    // test copies one in or points TemplateFolder elsewhere.
    ProcessAllTest() {
        session.TemplateFolder = temp.MakeFolder("templates");
        session.options.BuildKit = 0;
        session.options.CopyLoops = 0;
        session.options.CreateKeygroups = 0;
    }
    // An ASSERT inside a void helper returns only from the helper, so a failed validation is
    // recorded but the calling test goes on. The listing is made against the output root searched
    // for the library.
    void Load(const std::string& path) {
        session.library.LibraryPath = path;
        ASSERT_EQ(ValidateLibrary(session.library), LoadFailure::None);
        ListLibrary(session.library, SearchedOutputRoot(session.library));
    }
    // An empty group file and one loop whose bytes are not RIFF. The output folder is set after
    // Load, so it plays no part in the listing.
    void LoadLibraryWithLoops() {
        temp.WriteFile("Lib/Groups/Kit.mxgrp");
        temp.WriteFile("Lib/Samples/Loops/Beat [120].wav", "not a riff file");
        Load(temp.PathOf("Lib"));
        session.library.OutputFolder = temp.PathOf("Out");
    }
    // Matches whole lines only. A line that merely contains the text does not count.
    bool Logged(const std::string& line) const {
        const auto log = ui.LogLines();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    TempFolder temp;
    Session session;
    RecordingReport ui;
};

// With no library path the run refuses before anything is listed, so no rows exist and the state
// never leaves Idle.
TEST_F(ProcessAllTest, BothFoldersEmptyShowsOnlyTheLibraryMessage) {
    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::Refused);
    EXPECT_EQ(ui.TextsOf("message"), std::vector<std::string>{"Please Drag and Drop Maschine Expansion library "
                                                              "(a single Expansion) folder to this dialog"});
    EXPECT_TRUE(ui.Rows().empty());
    EXPECT_EQ(ui.State(), RunState::Idle);
}

// A library path is set but no output folder. The refusal comes before the run reports that it
// began.
TEST_F(ProcessAllTest, MissingOutputFolderIsRefused) {
    session.library.LibraryPath = temp.Path();
    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::Refused);
    EXPECT_EQ(ui.TextsOf("message"), std::vector<std::string>{"Please set the output folder first"});
    EXPECT_TRUE(ui.TextsOf("began").empty());
}

// With AddLibrarySubfolder off, the output root is the file path itself. The last check shows the
// refusal leaves the file's bytes as they were.
TEST_F(ProcessAllTest, AnOutputThatCannotHoldFilesIsRefusedBeforeAnythingRuns) {
    session.library.LibraryPath = temp.Path();
    session.library.AddLibrarySubfolder = 0;
    // WriteFile returns the full path it wrote, which becomes the output folder.
    session.library.OutputFolder = temp.WriteFile("Out", "a file, not a folder");
    session.options.BuildKit = 1;
    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::Refused);
    EXPECT_EQ(ui.TextsOf("message"), std::vector<std::string>{"Can't write into the output folder\r\n" +
                                                              session.library.OutputFolder});
    EXPECT_TRUE(ui.TextsOf("began").empty());
    EXPECT_TRUE(ui.TextsOf("status").empty());
    EXPECT_EQ(testing::ReadFileBytes(session.library.OutputFolder), "a file, not a folder");
}

// Three runs share one fixture and ignore their outcomes: only the folders they create are
// checked. The first run relies on the default subfolder setting and gets Out\Dark Pressure. The
// third has the subfolder on but an empty name, and gets the output folder itself.
TEST_F(ProcessAllTest, OutputRootWithAndWithoutLibraryName) {
    session.library.LibraryPath = temp.Path();
    session.library.OutputFolder = temp.PathOf("Out");
    session.library.LibraryName = "Dark Pressure";
    ProcessAll(session, ui);
    EXPECT_TRUE(platform::StatusOf(temp.PathOf("Out\\Dark Pressure")).isDirectory);
    session.library.AddLibrarySubfolder = 0;
    session.library.OutputFolder = temp.PathOf("Plain");
    ProcessAll(session, ui);
    EXPECT_TRUE(platform::StatusOf(temp.PathOf("Plain")).isDirectory);
    session.library.AddLibrarySubfolder = 1;
    session.library.LibraryName = "";
    session.library.OutputFolder = temp.PathOf("Unnamed");
    ProcessAll(session, ui);
    EXPECT_TRUE(platform::StatusOf(temp.PathOf("Unnamed")).isDirectory);
}

// Even with nothing to do, the run reports its output root (Out\Lib, named after the library
// folder), logs only the finish line and brings progress to its end.
TEST_F(ProcessAllTest, AllStagesOffOnlyFinishes) {
    LoadLibraryWithLoops();
    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::Finished);
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"****FINISHED****"});
    EXPECT_EQ(ui.Status(), "All Done!");
    EXPECT_EQ(ui.TextsOf("began"), std::vector<std::string>{temp.PathOf("Out\\Lib")});
    EXPECT_EQ(ui.TextsOf("finished"), std::vector<std::string>{"Nothing was made"});
    EXPECT_EQ(ui.Done(), ui.ToDo());
}

// A missing drum template only raises a message and the run still finishes. Compare the keygroup
// template case below, which ends the run.
TEST_F(ProcessAllTest, MissingDrumTemplateLetsTheRunGoOn) {
    LoadLibraryWithLoops();
    session.options.BuildKit = 1;
    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::Finished);
    EXPECT_EQ(ui.TextsOf("message"),
              std::vector<std::string>{"Can't find the drum.xpm - it should be where this app exe is!"});
    EXPECT_TRUE(Logged("****FINISHED****"));
}

// The loop is copied untagged, as NO BMP. The session is then reused with CopyLoops still on and
// the same output folder.
TEST_F(ProcessAllTest, LoopStageRunsOnlyWhenTheLibraryHasLoops) {
    LoadLibraryWithLoops();
    session.options.CopyLoops = 1;
    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::Finished);
    EXPECT_TRUE(Logged("Beat [120].wav NO BMP"));  // not a RIFF file, so copied as it is

    // A second library with a group file but no Samples/Loops folder.
    TempFolder other;
    other.WriteFile("NoLoops/Groups/Kit.mxgrp");
    Load(other.PathOf("NoLoops"));
    // A fresh report, so headings from the first run cannot satisfy the check.
    RecordingReport again;
    EXPECT_EQ(ProcessAll(session, again), RunOutcome::Finished);
    EXPECT_TRUE(again.TextsOf("heading").empty());
}

TEST_F(ProcessAllTest, StopDuringTheLoopStageEndsTheRun) {
    LoadLibraryWithLoops();
    session.options.CopyLoops = 1;
    session.options.CreateKeygroups = 1;
    // The stop flag is set at the first pump, before any stage has made something.
    ui.onPump = [&](int) { ui.stopRequested = true; };
    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::Stopped);
    EXPECT_FALSE(Logged("****FINISHED****"));
    EXPECT_EQ(ui.TextsOf("stopped"), std::vector<std::string>{"Nothing was made"});
    EXPECT_EQ(ui.Status(), "Stopped");
    EXPECT_TRUE(ui.TextsOf("message").empty());
}

// Two kits that each reference one existing sample. TemplateFolder points at the executable's
// folder so the drum template is found. The stop set at the first pump lands after kit A is
// written.
TEST_F(ProcessAllTest, StopDuringTheDrumStageEndsTheRunThere) {
    // Two kits of one pad each, in group file bytes: the sample path between binary bytes.
    const std::string onePad =
        std::string("\x00\x02\xfe", 3) + "Samples/Kick.wav" + std::string("\x00\x11\x9c", 3);
    temp.WriteFile("Lib/Groups/A.mxgrp", onePad);
    temp.WriteFile("Lib/Groups/B.mxgrp", onePad);
    temp.WriteFile("Lib/Samples/Kick.wav", "not a riff file");
    temp.WriteFile("Lib/Samples/Loops/Beat [120].wav", "not a riff file");
    Load(temp.PathOf("Lib"));
    session.library.OutputFolder = temp.PathOf("Out");
    session.TemplateFolder = platform::ExecutableFolder();
    session.options.BuildKit = 1;
    session.options.CopyLoops = 1;
    ui.onPump = [&](int) { ui.stopRequested = true; };  // a close request after the first program

    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::Stopped);
    // Kit A is complete and kit B was never started. Neither the loop folder nor the loop heading
    // appears, so the run stops without reaching later stages.
    EXPECT_TRUE(platform::PathExists(temp.PathOf("Out/Lib/Kits/A.xpm")));
    EXPECT_FALSE(platform::PathExists(temp.PathOf("Out/Lib/Kits/B.xpm")));
    EXPECT_FALSE(platform::PathExists(temp.PathOf("Out/Lib/Loops")));
    EXPECT_FALSE(Logged("****Loops****"));
    EXPECT_FALSE(Logged("****FINISHED****"));
    EXPECT_EQ(ui.TextsOf("stopped"), std::vector<std::string>{"1 kit"});
}

// Unlike a missing drum template, a missing keygroup template ends the run with its own outcome.
// The state stays Running because neither finish nor stop was reported.
TEST_F(ProcessAllTest, MissingKeygroupTemplateEndsTheRunWithControlsOn) {
    LoadLibraryWithLoops();
    session.options.CreateKeygroups = 1;
    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::EndedByMissingTemplate);
    EXPECT_EQ(ui.TextsOf("message"),
              std::vector<std::string>{"Can't find the keygroup.xpm - it should be where this app exe is!"});
    EXPECT_FALSE(Logged("****FINISHED****"));
    EXPECT_NE(ui.Status(), "All Done!");
    EXPECT_EQ(ui.State(), RunState::Running);  // neither finished nor stopped: the message said why
}

// A run reads each template once, however many stages and libraries use it: a library of each kind of
// program, whose templates are deleted as soon as the first program made from them is written.
class RunTemplatesTest : public ProcessAllTest {
protected:
    // The four shipped templates, each copied from the executable's folder into the fixture's
    // templates folder.
    static constexpr std::array<const char*, 4> kTemplates{"drum.xpm", "drumloop.xpm", "keygroup.xpm", "keyloop.xpm"};

    // Working on copies lets the tests delete and edit templates without touching the shipped
    // ones. The one-shot stage is enabled here, while loops stay off from the base fixture.
    RunTemplatesTest() {
        for (const char* name : kTemplates)
            temp.WriteFile(std::string("templates/") + name,
                           testing::ReadFileBytes(platform::ExecutableFolder() + "\\" + name));
        session.options.BuildKit = 1;
        session.options.CreateKeygroups = 1;
        session.options.OneShots = 1;
        session.options.Expansion = 0;
        session.library.OutputFolder = temp.PathOf("Out");
    }
    // One library with one kit sample, one instrument sample and one one-shot. Their data lengths
    // differ: 40, 80 and 120 bytes.
    void WriteLibrary(const std::string& folder) {
        temp.WriteFile(folder + "/Groups/Kit.mxgrp", cli::GroupFileBytes({"Samples/Drums/Kick.WAV"}));
        temp.WriteFile(folder + "/Samples/Drums/Kick.WAV", testing::PcmWave(std::string(40, '\1')));
        temp.WriteFile(folder + "/Samples/Instruments/Keys/Piano/Piano C3.wav", testing::PcmWave(std::string(80, '\2')));
        temp.WriteFile(folder + "/Samples/One Shots/Hits/Hit.wav", testing::PcmWave(std::string(120, '\3')));
    }
    // Once a program of the root is written, the templates it was made from are gone.
    void DeleteTemplatesOnceUsed(const std::string& root) {
        // The hook runs at every pump and checks for the written program each time. Once the first
        // drum program exists, the one-shot stage can only succeed by reusing drum templates it
        // already read.
        ui.onPump = [this, root](int) {
            if (platform::PathExists(root + "\\Kits\\Kit.xpm")) {
                platform::RemoveFile(session.TemplateFolder + "\\drum.xpm");
                platform::RemoveFile(session.TemplateFolder + "\\drumloop.xpm");
            }
            if (platform::PathExists(root + "\\Keygroups\\Keys\\Piano.xpm")) {
                platform::RemoveFile(session.TemplateFolder + "\\keygroup.xpm");
                platform::RemoveFile(session.TemplateFolder + "\\keyloop.xpm");
            }
        };
    }
    // The three programs are read in a fixed order (kit, keygroup, one-shot), so two runs compare
    // index by index.
    static std::vector<std::string> Programs(const std::string& root) {
        std::vector<std::string> programs;
        for (const char* program : {"Kits\\Kit.xpm", "Keygroups\\Keys\\Piano.xpm", "One Shots\\Hits\\Hits.xpm"})
            programs.push_back(testing::ReadFileBytes(root + "\\" + program));
        return programs;
    }
};

// The one-shot stage takes the drum templates the drum stage read; a template changed before the next
// run is read by it, and the programs made from it are written again.
TEST_F(RunTemplatesTest, ARunReadsEachTemplateOnceAndTheNextRunReadsThemAgain) {
    WriteLibrary("Lib");
    Load(temp.PathOf("Lib"));
    const std::string root = temp.PathOf("Out\\Lib");
    DeleteTemplatesOnceUsed(root);
    // No message even though templates were deleted mid-run, and drum.xpm is really gone, so every
    // stage used templates read before the deletion.
    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::Finished);
    EXPECT_EQ(ui.TextsOf("message"), std::vector<std::string>{});
    EXPECT_FALSE(platform::PathExists(temp.PathOf("templates\\drum.xpm")));
    const std::vector<std::string> first = Programs(root);
    for (const std::string& program : first)
        EXPECT_NE(program.find("<Program"), std::string::npos) << program;

    // Each template gets a trailing comment. The second run's programs grow and end with it, which
    // shows they were read afresh and written again.
    for (const char* name : kTemplates) {
        temp.WriteFile(std::string("templates/") + name,
                       testing::ReadFileBytes(platform::ExecutableFolder() + "\\" + name) + "<!-- edited -->\n");
    }
    // The new report has no onPump hook, so nothing is deleted during the second run.
    RecordingReport again;
    EXPECT_EQ(ProcessAll(session, again), RunOutcome::Finished);
    const std::vector<std::string> second = Programs(root);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(second[i].size() > first[i].size() && second[i].ends_with("</MPCVObject>\n<!-- edited -->\n"))
            << i;
}

// A collection's libraries share the run's templates: the second library converts as the first did
// after the templates are gone.
TEST_F(RunTemplatesTest, ACollectionReadsEachTemplateOnceForAllItsLibraries) {
    // Both libraries are named Lib, so the second is written to Out\Lib (2). The hook watches only
    // the first one's root, so the templates are gone before the second library starts.
    WriteLibrary("A/Lib");
    WriteLibrary("B/Lib");
    DeleteTemplatesOnceUsed(temp.PathOf("Out\\Lib"));
    EXPECT_EQ(ProcessCollection(session, ui, {temp.PathOf("A/Lib"), temp.PathOf("B/Lib")}),
              std::vector<RunOutcome>(2, RunOutcome::Finished));
    EXPECT_EQ(ui.TextsOf("message"), std::vector<std::string>{});
    EXPECT_FALSE(platform::PathExists(temp.PathOf("templates\\keygroup.xpm")));
    // Identical programs show that the second library used the templates read for the first.
    EXPECT_EQ(Programs(temp.PathOf("Out\\Lib (2)")), Programs(temp.PathOf("Out\\Lib")));
}

// A rerun fills the text of no program whose parts and templates are unchanged, of any of the three
// stages that make programs; a change fills again exactly the programs it shows in.
TEST_F(RunTemplatesTest, ARerunFillsOnlyTheProgramsWhosePartsChanged) {
    WriteLibrary("Lib");
    Load(temp.PathOf("Lib"));
    // One table row per rerun. Changes are cumulative because each row's change persists into
    // later rows.
    struct Rerun {
        const char* what;
        std::function<void()> change;
        std::size_t drumProgramsFilled;
        std::size_t keygroupProgramsFilled;
    };
    // The first run fills two drum-template programs (kit and one-shot) and one keygroup program.
    // The kit volume refills both drum-template programs. A longer one-shot refills only the
    // one-shot program.
    const std::vector<Rerun> reruns{
        {"the first run", [] {}, 2, 1},
        {"nothing changed", [] {}, 0, 0},
        {"the kit volume", [this] { session.options.KitVolume = 3; }, 2, 0},
        {"the keygroup volume", [this] { session.options.KeygroupVolume = 3; }, 0, 1},
        {"a one-shot longer",
         [this] {
             temp.WriteFile("Lib/Samples/One Shots/Hits/Hit.wav", testing::PcmWave(std::string(400, '\3')));
         },
         1, 0},
        {"nothing changed again", [] {}, 0, 0},
    };
    for (const Rerun& rerun : reruns) {
        rerun.change();
        RecordingReport report;
        // A fresh RunTemplates for each rerun, so programsFilled counts only that run's fills.
        RunTemplates templates(session.TemplateFolder);
        RunProgress progress(report, 0);
        EXPECT_EQ(ConvertLibrary(session, report, progress, templates), RunOutcome::Finished) << rerun.what;
        EXPECT_EQ(templates.Drum(report)->programsFilled, rerun.drumProgramsFilled) << rerun.what;
        EXPECT_EQ(templates.Keygroup(report)->programsFilled, rerun.keygroupProgramsFilled) << rerun.what;
    }
}

}  // namespace
}  // namespace kitvane
