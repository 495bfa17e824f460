#include "batch/collection.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "tests/support/recording_report.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::RecordingReport;
using testing::TempFolder;

// Three libraries, two of one name; only loops are converted, so each output root shows its own.
class CollectionTest : public ::testing::Test {
protected:
    CollectionTest() {
        session.TemplateFolder = temp.MakeFolder("templates");
        session.options.BuildKit = 0;
        session.options.CopyLoops = 1;
        session.options.CreateKeygroups = 0;
        session.library.OutputFolder = temp.PathOf("Out");
        session.library.AddLibrarySubfolder = 0;
        for (const char* library : {"A/Deep Library", "B/deep", "Other Library"}) {
            temp.WriteFile(std::string(library) + "/Groups/Kit.mxgrp");
            temp.WriteFile(std::string(library) + "/Samples/Loops/" + LoopOf(library), "not a riff file");
        }
    }
    static std::string LoopOf(const std::string& library) {
        return library.substr(library.size() - 4) + ".wav";
    }
    std::vector<std::string> Libraries() const {
        return {temp.PathOf("A/Deep Library"), temp.PathOf("B/deep"), temp.PathOf("Other Library")};
    }

    TempFolder temp;
    Session session;
    RecordingReport ui;
};

TEST_F(CollectionTest, EachLibraryGoesToARootOfItsOwnNamedOnceWhateverItsCase) {
    EXPECT_EQ(CollectionRootNames(Libraries()), (std::vector<std::string>{"Deep", "deep (2)", "Other"}));
    EXPECT_EQ(ProcessCollection(session, ui, Libraries()), std::vector<RunOutcome>(3, RunOutcome::Finished));
    EXPECT_EQ(testing::ReadFileBytes(temp.PathOf("Out/Deep/Loops/rary.wav")), "not a riff file");
    EXPECT_EQ(testing::ReadFileBytes(temp.PathOf("Out/deep (2)/Loops/deep.wav")), "not a riff file");
    EXPECT_EQ(testing::ReadFileBytes(temp.PathOf("Out/Other/Loops/rary.wav")), "not a riff file");
    const std::vector<std::string> log = ui.TextsOf("log");
    std::vector<std::string> libraryLines;
    for (const std::string& line : log) {
        if (line.rfind("****Library: ", 0) == 0 || line == "****FINISHED****")
            libraryLines.push_back(line);
    }
    EXPECT_EQ(libraryLines, (std::vector<std::string>{LibraryLogLine(Libraries()[0]), "****FINISHED****",
                                                      LibraryLogLine(Libraries()[1]), "****FINISHED****",
                                                      LibraryLogLine(Libraries()[2]), "****FINISHED****"}));
}

// The progress spans the bytes of the whole collection, library after library, and never runs back;
// the run ends with what all the libraries made.
TEST_F(CollectionTest, TheProgressCountsTheWholeCollectionAndNeverRunsBack) {
    ProcessCollection(session, ui, Libraries());
    std::uint64_t last = 0;
    for (const std::string& progress : ui.TextsOf("progress")) {
        const std::uint64_t done = std::stoull(progress.substr(0, progress.find('/')));
        EXPECT_GE(done, last) << progress;
        EXPECT_EQ(progress.substr(progress.find('/')), "/45");  // three loops of 15 bytes
        last = done;
    }
    EXPECT_EQ(last, 45u);
    EXPECT_EQ(ui.TextsOf("finished"), std::vector<std::string>{"3 loops in 3 libraries"});
    EXPECT_EQ(ui.Status(), "All Done!");
}

// A library ended early (here: by the missing keygroup template) does not stop the next one.
TEST_F(CollectionTest, ALibraryEndedByAMissingTemplateLetsTheOthersRun) {
    session.options.CreateKeygroups = 1;
    EXPECT_EQ(ProcessCollection(session, ui, Libraries()),
              std::vector<RunOutcome>(3, RunOutcome::EndedByMissingTemplate));
    for (const char* loop :
         {"Out/Deep/Loops/rary.wav", "Out/deep (2)/Loops/deep.wav", "Out/Other/Loops/rary.wav"})
        EXPECT_TRUE(platform::PathExists(temp.PathOf(loop))) << loop;
}

// A stop ends the run after the program in progress; the libraries after it are not started.
TEST_F(CollectionTest, AStopEndsTheWholeCollection) {
    ui.onPump = [&](int) { ui.stopRequested = true; };
    EXPECT_EQ(ProcessCollection(session, ui, Libraries()), std::vector<RunOutcome>{RunOutcome::Stopped});
    EXPECT_FALSE(platform::PathExists(temp.PathOf("Out/deep (2)")));
    EXPECT_EQ(ui.TextsOf("stopped").size(), 1u);
    EXPECT_TRUE(ui.TextsOf("finished").empty());
}

}  // namespace
}  // namespace kitvane
