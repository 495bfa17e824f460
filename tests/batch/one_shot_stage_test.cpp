/*
 * Runs the one-shot stage over a walked library using the shipped templates. Each folder below
 * Samples\One Shots becomes drum programs of at most 128 pads, with the samples copied beside
 * them. Pad order, program names and file names are checked by parsing each program's XML. The
 * tests also check the log, the session's OneShotKits count and how a stop request is handled.
 */
#include "batch/one_shot_stage.h"
#include "library/enumeration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/mpc_shape.h"
#include "tests/support/recording_report.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xml_check.h"

namespace kitvane {
namespace {

using testing::ReadFileBytes;
using testing::RecordingReport;
using testing::TempFolder;

std::string Wave(std::uint32_t frames) {
    // At 4 bytes per frame, the frame count becomes the file's data size.
    return testing::PcmWave(std::string(frames * 4, '\0'));
}

// A library with a One Shots tree, converted with the shipped templates.
class OneShotStageTest : public ::testing::Test {
protected:
    OneShotStageTest() {
        session.library.LibraryPath = temp.MakeFolder("Lib");
        session.TemplateFolder = platform::ExecutableFolder();
    }

    void AddOneShot(const std::string& relative, std::uint32_t frames = 10) {
        temp.WriteFile("Lib/Samples/One Shots/" + relative, Wave(frames));
    }
    // The stage reads the library as the run's walk found it, as the run began.
    StageOutcome Run() {
        RunTemplates templates(session.TemplateFolder);
        // The library is walked again on every Run, so the files added before the call are what
        // the stage sees.
        session.library.Files = WalkLibrary(session.library.LibraryPath, "");
        return RunOneShotStage(session, ui, ui.progress, templates, outputRoot, passedOver);
    }

    // The sample names of a program's pads, up to its first empty pad, checked against the shape of
    // exported programs on the way.
    std::vector<std::string> PadSamples(const std::string& program) {
        std::string problem;
        const auto root = testing::ParseXml(ReadFileBytes(temp.PathOf("Out\\One Shots\\" + program)), problem);
        if (!root)
            return {"not read: " + problem};
        EXPECT_EQ(testing::ExportShapeDepartures(*root), std::vector<std::string>{}) << program;
        EXPECT_EQ(testing::PlayDepartures(*root), std::vector<std::string>{}) << program;
        std::vector<std::string> samples;
        for (const auto* instrument : root->Child("Program")->Child("Instruments")->Children("Instrument")) {
            const std::string& sample = instrument->Child("Layers")->Child("Layer")->Child("SampleName")->text;
            // An empty sample name marks the first unused pad, and the names after it are not
            // collected.
            if (sample.empty())
                break;
            samples.push_back(sample);
        }
        return samples;
    }

    TempFolder temp;
    Session session;
    RecordingReport ui;
    std::string outputRoot = temp.MakeFolder("Out");
    PassedOverList passedOver;
};

TEST_F(OneShotStageTest, EachFolderOfOneShotsBecomesDrumProgramsOfAtMost128Pads) {
    AddOneShot("Chords/Dark/Chord 10.wav");
    // The ".WAV" file is expected to sort as 9 before 10, to count as a pad, and to be copied with
    // a lower-case ".wav". The ".txt" file makes no pad.
    AddOneShot("Chords/Dark/Chord 9.WAV", 99);
    AddOneShot("Chords/Stab.wav");
    AddOneShot("Chords/Notes.txt");
    for (int i = 1; i <= 130; ++i)
        AddOneShot("Vox/Vox " + std::to_string(i) + ".wav");

    EXPECT_EQ(Run(), StageOutcome::RanToEnd);

    EXPECT_EQ(ui.TextsOf("heading"), std::vector<std::string>{"****One Shots****"});
    EXPECT_EQ(ui.TextsOf("log"),
              (std::vector<std::string>{"One Shots\\Chords\\Dark\\Dark.xpm", "One Shots\\Chords\\Chords.xpm",
                                        "One Shots\\Vox\\Vox.xpm", "One Shots\\Vox\\Vox 2.xpm"}));
    EXPECT_EQ(PadSamples("Chords\\Dark\\Dark.xpm"), (std::vector<std::string>{"Chord 9", "Chord 10"}));
    EXPECT_EQ(PadSamples("Chords\\Chords.xpm"), std::vector<std::string>{"Stab"});
    const std::vector<std::string> vox = PadSamples("Vox\\Vox.xpm");
    ASSERT_EQ(vox.size(), 128u);
    EXPECT_EQ(vox.front(), "Vox 1");
    EXPECT_EQ(vox.back(), "Vox 128");
    EXPECT_EQ(PadSamples("Vox\\Vox 2.xpm"), (std::vector<std::string>{"Vox 129", "Vox 130"}));
    // The samples lie beside their programs, named as the programs name them.
    EXPECT_EQ(ReadFileBytes(temp.PathOf("Out\\One Shots\\Chords\\Dark\\Chord 9.wav")), Wave(99));
    EXPECT_TRUE(platform::PathExists(temp.PathOf("Out\\One Shots\\Vox\\Vox 130.wav")));
    // There are four kits: Dark, Chords and two for Vox.
    EXPECT_EQ(session.LastRun.OneShotKits, 4);
    EXPECT_TRUE(passedOver.empty());
}

TEST_F(OneShotStageTest, AStopEndsTheRunBeforeTheNextPad) {
    AddOneShot("Fx/Rise.wav");
    AddOneShot("Fx/Fall.wav");
    // The stop is raised before the run, so no pad is placed, no program is written and no kit is
    // counted.
    ui.stopRequested = true;

    EXPECT_EQ(Run(), StageOutcome::EndedRun);
    EXPECT_TRUE(ui.TextsOf("sample").empty());
    EXPECT_FALSE(platform::PathExists(temp.PathOf("Out\\One Shots\\Fx\\Fx.xpm")));
    EXPECT_EQ(session.LastRun.OneShotKits, 0);
}

}  // namespace
}  // namespace kitvane
