/*
 * Exercises RunKeygroupStage end to end. The fixture writes a small program template and a
 * layer-block template into a bin folder, adds instrument entries whose samples are written as WAV
 * files under Lib/Samples/Instruments, runs the stage into Out, and then compares the filled-in
 * program text, the copied samples, the preview WAV and the calls that RecordingReport recorded.
 * Each test fills library_ before calling Run, because the stage reads the library, the templates
 * and the output folder during that call. The cases cover keyboard splits, velocity layers, choice
 * of preview, name escaping, file-name clashes, missing templates and stop requests, and a last
 * test calls CopySample on its own.
 */
#include "batch/keygroup_stage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "convert/sample_copy.h"
#include "platform/file_system.h"
#include "tests/support/mpc_shape.h"
#include "tests/support/recording_report.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xml_check.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

using testing::ReadFileBytes;
using testing::RecordingReport;
using Call = RecordingReport::Call;

// Small templates that show every placeholder of a keygroup, one line per layer slot. The program
// name inside the block template must survive: it is not a placeholder of that template.
constexpr const char* kProgramTemplate = "%%PROGNAME%% keygroups %%NUMKEYGROUP%%\n%%INSTRUMENTLOOP%%";
// Each layer line prints the slot's sample name, its slice end and its velocity range. The
// expected outputs show that the slice end is the sample's frame count and that an unused slot
// prints as "[] 0 0-127".
constexpr const char* kBlockTemplate =
    "#%%INSTNUMBER%% keys %%LOWNOTE%%-%%HIGHNOTE%% roots ##ROOTNOTE1%%,##ROOTNOTE2%%,##ROOTNOTE3%%,"
    "##ROOTNOTE4%% volume %%VOLUME%% release %%VOLRELEASE%% %%PROGNAME%%\n"
    " [%%SAMPLENAME1%%] %%SLICEEND1%% %%VELSTART1%%-%%VELEND1%%\n"
    " [%%SAMPLENAME2%%] %%SLICEEND2%% %%VELSTART2%%-%%VELEND2%%\n"
    " [%%SAMPLENAME3%%] %%SLICEEND3%% %%VELSTART3%%-%%VELEND3%%\n"
    " [%%SAMPLENAME4%%] %%SLICEEND4%% %%VELSTART4%%-%%VELEND4%%\n";

// A 16-bit stereo WAV of the given number of frames.
std::string WaveOfFrames(std::size_t frames) {
    // A 16-bit stereo frame takes 2 bytes times 2 channels, which is 4 bytes. So 10 frames give 40
    // zero bytes, and the stage should report a slice end of 10.
    return testing::PcmWave(std::string(frames * 4, '\0'));
}

class KeygroupStageTest : public ::testing::Test {
protected:
    // Both templates go under bin so that Run finds them. The missing-template test points the
    // stage at a folder of its own instead.
    void SetUp() override {
        temp_.WriteFile("bin/keygroup.xpm", kProgramTemplate);
        temp_.WriteFile("bin/keyloop.xpm", kBlockTemplate);
    }

    // An instrument entry as the library scan leaves it, its samples written with the given frame counts.
    InstrumentEntry& AddInstrument(const std::string& name, const std::string& category,
                                   const std::vector<std::pair<std::string, std::size_t>>& samples) {
        InstrumentEntry& entry = library_.InstrumentList.emplace_back();
        entry.Name = name;
        entry.Category = category;
        for (const auto& [relativePath, frames] : samples) {
            // The relative path keeps the backslashes of a library scan. The file is written under
            // the scan's Instruments folder, and the entry records only the relative path.
            temp_.WriteFile("Lib/Samples/Instruments/" + relativePath, WaveOfFrames(frames));
            entry.AddSample(relativePath);
        }
        return entry;
    }

    StageOutcome Run(RecordingReport& ui) {
        RunTemplates templates(temp_.PathOf("bin"));
        // With a keygroup volume of 2 and a note release of 1, the expected programs carry volume
        // 0.800000 and release 0.670000.
        return RunKeygroupStage(library_, ui, ui.progress, templates, temp_.PathOf("Lib"), temp_.PathOf("Out"),
                                /*keygroupVolume=*/2, /*noteRelease=*/1, made_, passedOver_);
    }
    StageOutcome Run() { return Run(ui_); }

    std::string Output(const std::string& relative) const {
        return ReadFileBytes(temp_.PathOf("Out/" + relative));
    }
    bool OutputExists(const std::string& relative) const {
        return platform::PathExists(temp_.PathOf("Out/" + relative));
    }

    testing::TempFolder temp_;
    LibraryModel library_;
    RecordingReport ui_;
    RunSummary made_;
    PassedOverList passedOver_;
};

// "Piano C3" is expected to map to note 61. With a single root, the one keygroup spans 0-127, and
// the sample and preview land under the category folder Keys.
TEST_F(KeygroupStageTest, OneSampleBecomesOneKeygroupOverTheWholeKeyboard) {
    AddInstrument("Piano", "Keys", {{"Keys\\Piano\\Piano C3.wav", 10}});

    EXPECT_EQ(Run(), StageOutcome::RanToEnd);

    EXPECT_EQ(Output("Keygroups/Keys/Piano.xpm"),
              "Piano keygroups 1\n"
              "#1 keys 0-127 roots 61,0,0,0 volume 0.800000 release 0.670000 %%PROGNAME%%\n"
              " [Piano C3] 10 0-127\n"
              " [] 0 0-127\n"
              " [] 0 0-127\n"
              " [] 0 0-127\n");
    EXPECT_EQ(Output("Keygroups/Keys/Piano C3.wav"), WaveOfFrames(10));
    EXPECT_EQ(Output("Keygroups/Keys/[Previews]/Piano.xpm.wav"), WaveOfFrames(10));
    // The stage begins with two progress reports at 0/100. Then it logs the instrument, reports
    // each placed sample with its note, reports the preview, and pumps once per instrument.
    EXPECT_EQ(ui_.calls, (std::vector<Call>{{"program", ""},
                                            {"heading", "****Keygroups****"},
                                            {"status", "Creating Keygroups...."},
                                            {"progress", "0/100"},
                                            {"progress", "0/100"},
                                            {"log", "Keygroup: Piano"},
                                            {"program", ""},
                                            {"sample", "Piano C3  Note:61"},
                                            {"sample", "[Previews]"},
                                            {"pump", ""}}));
}

TEST_F(KeygroupStageTest, KeygroupsSplitTheKeyboardAndEachNamesItsOwnSample) {
    // The samples are added out of pitch order. The stage is expected to sort them by root: C1 is
    // 37, F#1 is 43 and C2 is 49.
    AddInstrument("Bass", "Synth",
                  {{"Synth\\Bass\\Bass C2.wav", 20},
                   {"Synth\\Bass\\Bass C1.wav", 10},
                   {"Synth\\Bass\\Bass F#1.wav", 15}});

    EXPECT_EQ(Run(), StageOutcome::RanToEnd);

    const std::string program = Output("Keygroups/Synth/Bass.xpm");
    // Each expected boundary is the midpoint between neighbouring roots. For example, (37 + 43) /
    // 2 = 40, so the first keygroup ends at 40 and the second starts at 41. The last keygroup runs
    // on to 127.
    EXPECT_NE(program.find("Bass keygroups 3\n#1 keys 0-40 roots 37,0,0,0"), std::string::npos) << program;
    EXPECT_NE(program.find("#2 keys 41-46 roots 43,0,0,0"), std::string::npos) << program;
    EXPECT_NE(program.find("#3 keys 47-127 roots 49,0,0,0"), std::string::npos) << program;
    EXPECT_NE(program.find(" [Bass F#1] 15 0-127\n"), std::string::npos) << program;
    EXPECT_EQ(ui_.TextsOf("sample"), (std::vector<std::string>{"Bass C1  Note:37", "Bass F#1  Note:43",
                                                              "Bass C2  Note:49", "[Previews]"}));
    EXPECT_EQ(Output("Keygroups/Synth/[Previews]/Bass.xpm.wav"), WaveOfFrames(20));  // C2 is note 49
}

// Layers whose names say nothing of their strength share the velocities evenly, in the order found, and
// play at the keygroup's root; a slot left over is empty. Of more
// than four, the softest, the hardest and two spread evenly between are placed and copied; the others
// are neither, and the run lists them as left out.
TEST_F(KeygroupStageTest, ExtraLayersShareTheVelocitiesAndFourSpreadOverTheRangeAreUsed) {
    // Each layer's frame count is 100 plus its number, so the slice end in the program and the
    // size of the preview show which layer landed where.
    struct Case {
        std::size_t extraLayers;
        const char* roots;
        const char* layerLines;
        std::vector<std::size_t> placed;  // the layers copied, by number
    };
    // Two layers split 0-127 at 64. Four layers take 32 notes each: 0-32, 33-64, 65-96 and 97-127.
    // For n layers, the picks match rounding i × (n − 1) / 3. With 12 layers that gives 11/3 ≈
    // 3.67, rounded to 4, and 22/3 ≈ 7.33, rounded to 7, so the picks are 0, 4, 7 and 11.
    const Case cases[] = {
        {1, "roots 61,61,0,0",
         " [Pad C3 0] 100 0-64\n [Pad C3 1] 101 65-127\n [] 0 0-127\n [] 0 0-127\n", {0, 1}},
        {2, "roots 61,61,61,0",
         " [Pad C3 0] 100 0-43\n [Pad C3 1] 101 44-86\n [Pad C3 2] 102 87-127\n [] 0 0-127\n", {0, 1, 2}},
        {3, "roots 61,61,61,61",
         " [Pad C3 0] 100 0-32\n [Pad C3 1] 101 33-64\n [Pad C3 2] 102 65-96\n [Pad C3 3] 103 97-127\n", {0, 1, 2, 3}},
        {4, "roots 61,61,61,61",
         " [Pad C3 0] 100 0-32\n [Pad C3 1] 101 33-64\n [Pad C3 3] 103 65-96\n [Pad C3 4] 104 97-127\n", {0, 1, 3, 4}},
        {5, "roots 61,61,61,61",
         " [Pad C3 0] 100 0-32\n [Pad C3 2] 102 33-64\n [Pad C3 3] 103 65-96\n [Pad C3 5] 105 97-127\n", {0, 2, 3, 5}},
        {11, "roots 61,61,61,61",
         " [Pad C3 0] 100 0-32\n [Pad C3 4] 104 33-64\n [Pad C3 7] 107 65-96\n [Pad C3 11] 111 97-127\n",
         {0, 4, 7, 11}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh output folder and empty library and passed-over lists. Otherwise
        // the copies and lines left by an earlier case would leak into the checks of the next one.
        testing::TempFolder output;
        std::vector<std::pair<std::string, std::size_t>> samples;
        for (std::size_t i = 0; i <= c.extraLayers; ++i) {
            // The names end in a bare number, so no layer's name gives a strength. The layers
            // should then be ordered as found.
            samples.emplace_back("Pad\\Pad C3 " + std::to_string(i) + ".wav", 100 + i);
        }
        library_.InstrumentList.clear();
        passedOver_.clear();
        AddInstrument("Pad", "", samples);
        RecordingReport ui;

        RunTemplates templates(temp_.PathOf("bin"));
        RunKeygroupStage(library_, ui, ui.progress, templates, temp_.PathOf("Lib"), output.Path(), 2, 1, made_,
                         passedOver_);

        const std::string program = ReadFileBytes(output.PathOf("Keygroups/Pad.xpm"));
        EXPECT_NE(program.find(c.roots), std::string::npos) << c.extraLayers << " extra:\n" << program;
        EXPECT_NE(program.find(c.layerLines), std::string::npos) << c.extraLayers << " extra:\n" << program;
        std::vector<std::string> leftOut;
        for (std::size_t i = 0; i <= c.extraLayers; ++i) {
            const std::string number = std::to_string(i);
            const bool placed = std::find(c.placed.begin(), c.placed.end(), i) != c.placed.end();
            // A layer is copied exactly when it is placed. Left-out layers must leave no file
            // behind.
            const bool copied = platform::PathExists(output.PathOf("Keygroups/Pad C3 " + number + ".wav"));
            EXPECT_EQ(copied, placed) << c.extraLayers << " extra, sample " << i;
            if (!placed)
                leftOut.push_back("Pad: Pad\\Pad C3 " + number + ".wav left out: a keygroup plays four layers");
        }
        std::vector<std::string> lines;
        for (const PassedOverSample& sample : passedOver_)
            lines.push_back(PassedOverLine(sample));
        EXPECT_EQ(lines, leftOut) << c.extraLayers;
        // The preview is the hardest layer.
        EXPECT_EQ(ReadFileBytes(output.PathOf("Keygroups/[Previews]/Pad.xpm.wav")),
                  WaveOfFrames(100 + c.extraLayers))
            << c.extraLayers;
    }
}

// Frame counts equal the expected roots: E1 is 41, A#1 is 47, D2 is 51 and C5 is 85. A#1 and D2
// both lie 2 notes from 49, and the lower keygroup comes first, so the preview must be the
// 47-frame file.
TEST_F(KeygroupStageTest, PreviewComesFromTheFirstKeygroupNearestToNote49) {
    AddInstrument("Vox", "Choir",
                  {{"Vox\\Vox D2.wav", 51},
                   {"Vox\\Vox A#1.wav", 47},
                   {"Vox\\Vox E1.wav", 41},
                   {"Vox\\Vox C5.wav", 85}});

    Run();

    EXPECT_EQ(Output("Keygroups/Choir/[Previews]/Vox.xpm.wav"), WaveOfFrames(47));
}

// An empty category puts the program, its samples and the [Previews] folder directly in Keygroups.
TEST_F(KeygroupStageTest, InstrumentWithoutCategoryLiesDirectlyBelowKeygroups) {
    AddInstrument("Bells", "", {{"Bells\\Bell C4.wav", 5}});

    Run();

    EXPECT_TRUE(OutputExists("Keygroups/Bells.xpm"));
    EXPECT_EQ(Output("Keygroups/Bell C4.wav"), WaveOfFrames(5));
    EXPECT_EQ(Output("Keygroups/[Previews]/Bells.xpm.wav"), WaveOfFrames(5));
}

// The program text escapes & and ' as XML entities. The output file names, the log line and the
// sample report keep the raw characters.
TEST_F(KeygroupStageTest, NamesAreEscapedInTheProgramButNotOnDisk) {
    AddInstrument("R&B Keys", "Keys", {{"Keys\\R&B\\Rhodes 'soft' C3.wav", 7}});

    Run();

    const std::string program = Output("Keygroups/Keys/R&B Keys.xpm");
    EXPECT_EQ(program.substr(0, program.find('\n')), "R&amp;B Keys keygroups 1");
    EXPECT_NE(program.find(" [Rhodes &apos;soft&apos; C3] 7 0-127\n"), std::string::npos) << program;
    EXPECT_EQ(Output("Keygroups/Keys/Rhodes 'soft' C3.wav"), WaveOfFrames(7));
    EXPECT_EQ(ui_.TextsOf("log"), std::vector<std::string>{"Keygroup: R&B Keys"});
    EXPECT_EQ(ui_.TextsOf("sample").front(), "Rhodes 'soft' C3  Note:61");
}

// Two instruments of one category whose samples share a file name but not their sound: each program
// plays its own, and a second run adds no file.
TEST_F(KeygroupStageTest, DifferentSamplesOfOneFileNameEachKeepTheirOwnCopy) {
    // Both samples are named Key C3.wav and would land in the same Keys folder. So the second copy
    // is expected to take the " (2)" suffix.
    AddInstrument("Grand", "Keys", {{"Keys\\Grand\\Key C3.wav", 10}});
    AddInstrument("Upright", "Keys", {{"Keys\\Upright\\Key C3.wav", 20}});

    // The second run finds each copy already in place and must reuse it. The directory count below
    // checks that no "(3)" file appears.
    for (int run = 1; run <= 2; ++run) {
        Run();
        EXPECT_NE(Output("Keygroups/Keys/Grand.xpm").find(" [Key C3] 10 "), std::string::npos) << run;
        EXPECT_NE(Output("Keygroups/Keys/Upright.xpm").find(" [Key C3 (2)] 20 "), std::string::npos) << run;
    }
    EXPECT_EQ(Output("Keygroups/Keys/Key C3.wav"), WaveOfFrames(10));
    EXPECT_EQ(Output("Keygroups/Keys/Key C3 (2).wav"), WaveOfFrames(20));
    // The five entries are the two programs, the two samples and the [Previews] folder.
    EXPECT_EQ(platform::ListDirectory(temp_.PathOf("Out/Keygroups/Keys")).size(), 5u);  // and [Previews]
}

// A file already under the sample's name that holds something else stays as it is; the sample is
// copied beside it, and the rewritten program names the copy.
TEST_F(KeygroupStageTest, SecondRunRewritesProgramsButKeepsSamples) {
    AddInstrument("Piano", "Keys", {{"Keys\\Piano\\Piano C3.wav", 10}});
    // The old sample holds different bytes from the source, and the old program is longer than the
    // new one.
    temp_.WriteFile("Out/Keygroups/Keys/Piano C3.wav", "older copy");
    temp_.WriteFile("Out/Keygroups/Keys/Piano.xpm", std::string(1000, 'x'));

    Run();

    EXPECT_EQ(Output("Keygroups/Keys/Piano C3.wav"), "older copy");
    EXPECT_EQ(Output("Keygroups/Keys/Piano C3 (2).wav"), WaveOfFrames(10));
    // The length 18 covers "Piano keygroups 1" plus its newline.
    EXPECT_EQ(Output("Keygroups/Keys/Piano.xpm").substr(0, 18), "Piano keygroups 1\n");
    EXPECT_NE(Output("Keygroups/Keys/Piano.xpm").find(" [Piano C3 (2)] 10 0-127\n"), std::string::npos);
    // No 'x' may remain anywhere, so the stage must replace the old program whole rather than
    // write over its start.
    EXPECT_EQ(Output("Keygroups/Keys/Piano.xpm").find('x'), std::string::npos);
}

TEST_F(KeygroupStageTest, MissingTemplateIsShownAndEndsTheRun) {
    struct Case {
        const char* present;
        const char* message;
    };
    // Each case leaves only one template in place, and the message names the other one.
    const Case cases[] = {
        {"keyloop.xpm", "Can't find the keygroup.xpm - it should be where this app exe is!"},
        {"keygroup.xpm", "Can't find the keyloop.xpm - it should be where this app exe is!"},
    };
    // The instrument is added once and shared by both cases. The run must end before any
    // instrument is read.
    AddInstrument("Piano", "Keys", {{"Keys\\Piano\\Piano C3.wav", 10}});
    for (const Case& c : cases) {
        testing::TempFolder templates;
        templates.WriteFile(c.present, "x");
        RecordingReport ui;

        RunTemplates runTemplates(templates.Path());
        EXPECT_EQ(
            RunKeygroupStage(library_, ui, ui.progress, runTemplates, temp_.PathOf("Lib"), temp_.PathOf("Out"), 2, 1,
                             made_, passedOver_),
            StageOutcome::EndedRun);

        EXPECT_EQ(ui.calls, (std::vector<Call>{{"program", ""},
                                               {"heading", "****Keygroups****"},
                                               {"status", "Creating Keygroups...."},
                                               {"message", c.message}}));
        // A missing template ends the run before the Keygroups folder is created.
        EXPECT_FALSE(OutputExists("Keygroups"));
    }
}

TEST_F(KeygroupStageTest, StopBeforeAnInstrumentEndsTheRunAfterTheLastWrittenProgram) {
    AddInstrument("Grand", "Keys", {{"Keys\\Grand\\Grand C3.wav", 10}});
    AddInstrument("Upright", "Keys", {{"Keys\\Upright\\Upright C3.wav", 10}});
    // The first pump comes after the first instrument. Setting the flag there means the stop is
    // seen before the second instrument starts.
    ui_.onPump = [this](int) { ui_.stopRequested = true; };

    EXPECT_EQ(Run(), StageOutcome::EndedRun);

    EXPECT_TRUE(OutputExists("Keygroups/Keys/Grand.xpm"));
    EXPECT_FALSE(OutputExists("Keygroups/Keys/Upright C3.wav"));
    EXPECT_EQ(ui_.TextsOf("log"), std::vector<std::string>{"Keygroup: Grand"});
    // Both progress reports read 0/100, as in the single-instrument run, so a stop leaves no
    // report for the second instrument.
    EXPECT_EQ(ui_.TextsOf("progress").size(), 2u);  // the stage's start and the first instrument's
}

// A close request that arrives while a keygroup is built, as a front end might raise it from an event.
class StopAfterFirstKeygroup : public RecordingReport {
public:
    // The base class records the call first, and only then is the stop raised. This means the stop
    // is seen after the first keygroup's sample has been copied.
    void SamplePlaced(const std::string& text) override {
        RecordingReport::SamplePlaced(text);
        stopRequested = true;
    }
};

TEST_F(KeygroupStageTest, StopBeforeAKeygroupLeavesTheInstrumentWithoutProgramOrPreview) {
    // The two samples have different roots, so they form two keygroups and the stop falls between
    // them.
    AddInstrument("Piano", "Keys", {{"Keys\\Piano\\Piano C3.wav", 10}, {"Keys\\Piano\\Piano C4.wav", 10}});
    StopAfterFirstKeygroup ui;

    EXPECT_EQ(Run(ui), StageOutcome::EndedRun);

    EXPECT_TRUE(OutputExists("Keygroups/Keys/Piano C3.wav"));  // copied before the stop, and kept
    EXPECT_FALSE(OutputExists("Keygroups/Keys/Piano C4.wav"));
    EXPECT_FALSE(OutputExists("Keygroups/Keys/Piano.xpm"));
    EXPECT_FALSE(OutputExists("Keygroups/Keys/[Previews]"));
    // A stop inside an instrument returns before its pump, so no pump is recorded.
    EXPECT_EQ(ui.pumpCount, 0);
}

TEST_F(KeygroupStageTest, EntryWithoutSamplesIsPassedOver) {
    // A default entry has no name and no samples. It must be skipped without a log line.
    library_.InstrumentList.emplace_back();
    AddInstrument("Piano", "Keys", {{"Keys\\Piano\\Piano C3.wav", 10}});

    EXPECT_EQ(Run(), StageOutcome::RanToEnd);

    EXPECT_EQ(ui_.TextsOf("log"), std::vector<std::string>{"Keygroup: Piano"});
    // There are three progress reports: the stage's start, the empty entry and Piano. The empty
    // entry still advances progress but gets no pump.
    EXPECT_EQ(ui_.TextsOf("progress").size(), 3u);
    EXPECT_EQ(ui_.pumpCount, 1);
}

// Built with the shipped templates, every program has the shape of exports and plays every sample at
// its root over the whole velocity range, also with more layers on one note than are placed.
TEST_F(KeygroupStageTest, ShippedTemplatesGiveProgramsOfTheExportShapeThatPlayEverySample) {
    // Soft and hard on C3 make two velocity layers of one keygroup, with soft first. C4 (73) gets
    // a keygroup of its own, and (61 + 73) / 2 = 67, so the second keygroup starts at 68.
    AddInstrument("R&B Keys", "Keys",
                  {{"Keys\\R&B\\Rhodes C3 soft.wav", 30},
                   {"Keys\\R&B\\Rhodes C3 hard.wav", 31},
                   {"Keys\\R&B\\Rhodes C4.wav", 40}});
    // Five layers on A2 is more than the four slots. Only four are placed, and the program must
    // still pass the play check.
    AddInstrument("Strings", "Keys",
                  {{"Keys\\Strings\\Strings A2 1.wav", 1},
                   {"Keys\\Strings\\Strings A2 2.wav", 2},
                   {"Keys\\Strings\\Strings A2 3.wav", 3},
                   {"Keys\\Strings\\Strings A2 4.wav", 4},
                   {"Keys\\Strings\\Strings A2 5.wav", 5}});

    RunTemplates templates(platform::ExecutableFolder());
    // Here the volume is 0 and the release is 2. The expected values become 1.000000 and 0.750000.
    RunKeygroupStage(library_, ui_, ui_.progress, templates, temp_.PathOf("Lib"), temp_.PathOf("Out"), 0, 2, made_,
                     passedOver_);

    for (const char* name : {"R&B Keys", "Strings"}) {
        const std::string program = Output(std::string("Keygroups/Keys/") + name + ".xpm");
        // Leftover "%%" or "##" would mean a placeholder went unreplaced in the shipped templates.
        EXPECT_EQ(program.find("%%"), std::string::npos) << name;
        EXPECT_EQ(program.find("##"), std::string::npos) << name;
        std::string problem;
        const auto root = testing::ParseXml(program, problem);
        ASSERT_TRUE(root) << name << ": " << problem;
        EXPECT_EQ(testing::ExportShapeDepartures(*root), std::vector<std::string>{}) << name;
        EXPECT_EQ(testing::PlayDepartures(*root), std::vector<std::string>{}) << name;
    }

    std::string problem;
    const auto root = testing::ParseXml(Output("Keygroups/Keys/R&B Keys.xpm"), problem);
    ASSERT_TRUE(root) << problem;
    const testing::XmlElement* keygroup = root->Child("Program");
    ASSERT_NE(keygroup, nullptr);
    EXPECT_EQ(keygroup->Child("ProgramName")->text, "R&B Keys");
    EXPECT_EQ(keygroup->Child("KeygroupNumKeygroups")->text, "2");
    const auto instruments = keygroup->Child("Instruments")->Children("Instrument");
    ASSERT_EQ(instruments.size(), 2u);
    EXPECT_EQ(instruments[1]->Child("LowNote")->text, "68");
    EXPECT_EQ(instruments[1]->Child("HighNote")->text, "127");
    EXPECT_EQ(instruments[0]->Child("Volume")->text, "1.000000");
    EXPECT_EQ(instruments[0]->Child("VolumeRelease")->text, "0.750000");
    const auto layers = instruments[0]->Child("Layers")->Children("Layer");
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[1]->Child("SampleName")->text, "Rhodes C3 hard");
    EXPECT_EQ(layers[1]->Child("VelStart")->text, "65");
    // The slice end of 31 is the frame count of the hard file, which confirms that it sits in the
    // second layer.
    EXPECT_EQ(layers[1]->Child("SliceEnd")->text, "31");
    EXPECT_EQ(layers[1]->Child("RootNote")->text, "61");
}

TEST(CopySample, CopiesIntoTheKeygroupFolderAndMeasuresTheSource) {
    testing::TempFolder temp;
    temp.WriteFile("Instruments/Keys/Piano/Soft/Piano C3.wav", WaveOfFrames(12));
    // The destination folder is passed with a trailing backslash, and the copy lands directly
    // inside it.
    const std::string folder = temp.MakeFolder("Out/Keygroups/Keys") + "\\";

    SampleCopies copies;
    const ProgramSample copied =
        CopySample(temp.PathOf("Instruments/Keys/Piano/Soft/Piano C3.wav"), folder, copies, {});
    // The copy may still be running when CopySample returns. WaitForAll must come before the
    // output is read.
    copies.WaitForAll();
    EXPECT_EQ(copied.sampleName, "Piano C3");
    EXPECT_EQ(copied.frameCount, "12");
    EXPECT_EQ(ReadFileBytes(temp.PathOf("Out/Keygroups/Keys/Piano C3.wav")), WaveOfFrames(12));

    const ProgramSample missing =
        CopySample(temp.PathOf("Instruments/Keys/Piano/Piano C9.wav"), folder, copies, {});
    copies.WaitForAll();
    EXPECT_EQ(missing.sampleName, "Piano C9");
    EXPECT_EQ(missing.frameCount, "0");
    EXPECT_FALSE(platform::PathExists(temp.PathOf("Out/Keygroups/Keys/Piano C9.wav")));
}

}  // namespace
}  // namespace kitvane
