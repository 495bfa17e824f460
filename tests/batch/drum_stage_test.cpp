/*
 * Checks how the drum stage turns a library's group files into drum programs and copies their
 * samples into an output root. The fixture writes a library of group files and WAV samples, walks
 * it as a run would, then calls RunDrumStage with stub templates whose filled text splits back
 * into a name, 128 colours and one block per pad. ParseProgram takes that text apart, and a
 * RecordingReport keeps every call the stage makes to the window. The tests cover pad and layer
 * placement, velocity ranges, mute groups, volume, escaping, stops, missing templates and repeated
 * runs. One last test uses the shipped templates and checks the XML.
 */
#include "batch/drum_stage.h"
#include "library/enumeration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/path_operations.h"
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
using Call = RecordingReport::Call;

using namespace std::string_literals;

// Templates whose filled text is easy to take apart: the colours as one comma-separated line, then one
// line per instrument block. Placeholders of other templates written into the block (the program's
// name, a keygroup's notes and release) must stay as they are.
std::string TestProgramTemplate() {
    // The colour line becomes "%%COLOR1%%,%%COLOR2%%,…,%%COLOR128%%". Once filled, splitting on
    // ',' gives 128 values, with pad 1 at index 0.
    std::string colors;
    for (int pad = 1; pad <= 128; ++pad)
        colors += (pad > 1 ? "," : "") + ("%%COLOR" + std::to_string(pad) + "%%");
    // The filled instrument blocks land between "</colors>\n" and "<end/>". ParseProgram cuts
    // exactly that span, so the newline after </colors> must stay.
    return "<name>%%PROGNAME%%</name>\n<colors>" + colors + "</colors>\n%%INSTRUMENTLOOP%%<end/>\n";
}

// These belong to other templates. Every expected block ends with them unchanged, which shows that
// the stage fills only its own names in a block.
const std::string kForeignPlaceholders = "%%PROGNAME%% %%LOWNOTE%%-%%HIGHNOTE%% ##ROOTNOTE1%% %%VOLRELEASE%%";

// One line per pad: the instrument number, then four layer slots of name:slice end:velocity range,
// then the volume. The trailing newline is what lets ParseProgram split the blocks.
const std::string kTestBlockTemplate =
    "%%INSTNUMBER%%|%%SAMPLENAME1%%:%%SLICEEND1%%:%%VELSTART1%%-%%VELEND1%%"
    "|%%SAMPLENAME2%%:%%SLICEEND2%%:%%VELSTART2%%-%%VELEND2%%"
    "|%%SAMPLENAME3%%:%%SLICEEND3%%:%%VELSTART3%%-%%VELEND3%%"
    "|%%SAMPLENAME4%%:%%SLICEEND4%%:%%VELSTART4%%-%%VELEND4%%|%%VOLUME%%|" + kForeignPlaceholders + "\n";

// The expected block of a pad with no sample: four empty slots, each at 0 frames over 0-127, and
// volume 1.000000. It has no newline because Split consumes it.
std::string Filler(int pad) {
    return std::to_string(pad) + "|:0:0-127|:0:0-127|:0:0-127|:0:0-127|1.000000|" + kForeignPlaceholders;
}

// Empty parts are kept, so "a,,b" gives {"a","","b"} and "" gives {""}. A trailing separator
// leaves a trailing empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Returns the text after the first `open` up to the next `close`. It returns empty when `open` is
// absent and runs to the end when `close` is missing.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
    const auto start = text.find(open);
    if (start == std::string::npos)
        return {};
    const auto end = text.find(close, start + open.size());
    return text.substr(start + open.size(),
                       end == std::string::npos ? std::string::npos : end - start - open.size());
}

struct Program {
    std::string name;
    std::vector<std::string> colors;
    std::vector<std::string> blocks;
};

Program ParseProgram(const std::string& text) {
    // Every block ends in '\n' before "<end/>", so Split leaves one empty part at the end; it is
    // dropped so that 128 pads give exactly 128 blocks.
    std::vector<std::string> blocks = Split(Between(text, "</colors>\n", "<end/>"), '\n');
    if (!blocks.empty() && blocks.back().empty())
        blocks.pop_back();
    return {Between(text, "<name>", "</name>"), Split(Between(text, "<colors>", "</colors>"), ','), blocks};
}

// Group file bytes: each sample path between binary bytes, as group files store them.
std::string GroupBytes(const std::vector<std::string>& references) {
    // The s suffix makes these std::string values that keep their NUL bytes. A plain char literal
    // would be cut at the first "\x00".
    std::string bytes = "\x00\x02\xfe"s;
    for (const auto& reference : references)
        bytes += reference + "\x00\x11\x9c"s;
    return bytes;
}

std::string Wave(std::uint32_t frames) {
    // Four zero bytes per frame. The tests expect a pad's slice end to equal the frame count, e.g.
    // Wave(100) shows up as ":100:".
    return testing::PcmWave(std::string(frames * 4, '\0'));
}

class DrumStageTest : public ::testing::Test {
protected:
    DrumStageTest() {
        session.library.LibraryPath = temp.MakeFolder("Lib");
        // The groups folder and its subfolder are given with backslashes, while files are written
        // with '/'. The stage has to find the group files through these paths.
        session.library.GroupsFolder = temp.PathOf("Lib\\Groups");
        session.library.GroupSubfolder = "\\Groups\\";
        session.TemplateFolder = temp.MakeFolder("Templates");
        // The stub templates go under the names the stage looks for; MissingTemplateIsReported
        // shows which name is reported first.
        temp.WriteFile("Templates/drum.xpm", TestProgramTemplate());
        temp.WriteFile("Templates/drumloop.xpm", kTestBlockTemplate);
    }

    void AddGroup(const std::string& entry, const std::vector<std::string>& references) {
        temp.WriteFile("Lib/Groups/" + entry, GroupBytes(references));
        session.library.GroupList.push_back(entry);
    }
    void AddSample(const std::string& reference, std::uint32_t frames) {
        temp.WriteFile("Lib/" + reference, Wave(frames));
    }

    // The stage reads the library as the run's walk found it, as the run began.
    void Run() {
        // RunTemplates and the library walk are made on every call, so a second Run sees samples
        // and previews changed since the first.
        RunTemplates templates(session.TemplateFolder);
        session.library.Files = WalkLibrary(session.library.LibraryPath, "");
        RunDrumStage(session, ui, ui.progress, templates, outputRoot, passedOver);
    }
    std::string Out(const std::string& relative) const { return temp.PathOf("Out\\" + relative); }
    Program ProgramAt(const std::string& relative) const {
        return ParseProgram(ReadFileBytes(Out(relative)));
    }

    TempFolder temp;
    Session session;
    RecordingReport ui;
    // Members are built in declaration order, so temp already exists when its Out folder is made
    // here.
    std::string outputRoot = temp.MakeFolder("Out");
    PassedOverList passedOver;
};

TEST_F(DrumStageTest, OnePadPlaysOneLayerOverTheWholeRangeAndTheRestAreFillers) {
    AddSample("Samples/Drums/Kick 1.wav", 100);
    AddGroup("Kit 1.mxgrp", {"Samples/Drums/Kick 1.wav"});
    Run();

    // The expected order: the stage starts with an empty program row, heading, status and
    // progress; then the group is logged, a program row opens and the pad's first sample is
    // listed. The single pump comes after the group's program, and is the drain between groups.
    EXPECT_EQ(ui.calls, (std::vector<Call>{{"program", ""},
                                           {"heading", "****Drum Kits****"},
                                           {"status", "Creating Drum Kits..."},
                                           {"progress", "0/100"},
                                           {"progress", "0/100"},
                                           {"log", "Kit 1.mxgrp"},
                                           {"program", ""},
                                           {"sample", "Samples/Drums/Kick 1.wav"},
                                           {"pump", ""}}));
    const Program program = ProgramAt("Kits\\Kit 1.xpm");
    EXPECT_EQ(program.name, "Kit 1");
    ASSERT_EQ(program.colors.size(), 128u);
    // Only the built pad gets a colour; pads 2 to 128 stay "0".
    EXPECT_EQ(program.colors[0], "8323072");
    EXPECT_EQ(program.colors[1], "0");
    EXPECT_EQ(program.colors[127], "0");
    ASSERT_EQ(program.blocks.size(), 128u);
    EXPECT_EQ(program.blocks[0], "1|Kick 1:100:0-127|:0:0-127|:0:0-127|:0:0-127|1.000000|" + kForeignPlaceholders);
    for (int pad = 2; pad <= 128; ++pad)
        EXPECT_EQ(program.blocks[pad - 1], Filler(pad));
    // The copied sample is byte for byte the library's file.
    EXPECT_EQ(ReadFileBytes(Out("Kits\\Kick 1.wav")), Wave(100));
}

TEST_F(DrumStageTest, SeventyPadsBuildTheFirstSixtyFourOnly) {
    std::vector<std::string> references;
    // Perc i has i frames, so a block's slice end shows which sample it holds: pad 64 reads "Perc
    // 64:64". Pads 65 to 128 must be fillers because only 64 pads are built.
    for (int i = 1; i <= 70; ++i) {
        references.push_back("Samples/Perc " + std::to_string(i) + ".wav");
        AddSample(references.back(), static_cast<std::uint32_t>(i));
    }
    AddGroup("Big.mxgrp", references);
    Run();

    const Program program = ProgramAt("Kits\\Big.xpm");
    ASSERT_EQ(program.blocks.size(), 128u);
    EXPECT_EQ(program.blocks[63], "64|Perc 64:64:0-127|:0:0-127|:0:0-127|:0:0-127|1.000000|" + kForeignPlaceholders);
    for (int pad = 65; pad <= 128; ++pad)
        EXPECT_EQ(program.blocks[pad - 1], Filler(pad));
    EXPECT_EQ(program.colors[63], "1134440");
    EXPECT_EQ(program.colors[64], "0");
    // Samples 65 to 70 are neither listed nor copied.
    EXPECT_EQ(ui.ProgramSamples().size(), 64u);
    EXPECT_EQ(ui.ProgramSamples().back(), "Samples/Perc 64.wav");
    EXPECT_TRUE(platform::PathExists(Out("Kits\\Perc 64.wav")));
    EXPECT_FALSE(platform::PathExists(Out("Kits\\Perc 65.wav")));
    EXPECT_FALSE(platform::PathExists(Out("Kits\\Perc 70.wav")));
}

// Each layer plays up to its marker; the slots a pad does not use stay empty and silent.
TEST_F(DrumStageTest, LayeredPadsPlayEachLayerUpToItsMarkerAndLeaveUnusedSlotsEmpty) {
    // These five snares get 10 frames each, but the group refers only to V70 and V20. The toms V50
    // and V90 get 50 and 90 frames, and V10 is never written.
    for (const char* velocity : {"20", "70", "10", "50", "90"})
        AddSample(std::string("Samples/Snare V") + velocity + ".wav", 10);
    AddSample("Samples/Tom V50.wav", 50);
    AddSample("Samples/Tom V90.wav", 90);
    AddGroup("Layers.mxgrp", {"Samples/Snare V70.wav", "Samples/Snare V20.wav", "Samples/Tom V10.wav",
                              "Samples/Tom V50.wav", "Samples/Tom V90.wav"});
    Run();

    const Program program = ProgramAt("Kits\\Layers.xpm");
    ASSERT_EQ(program.blocks.size(), 128u);
    // Layers are sorted by their V number, not group order. Each layer starts one above the
    // previous marker and ends at its own, and the last runs to 127: V20 gives 0-20, V70 gives
    // 21-127.
    EXPECT_EQ(program.blocks[0],
              "1|Snare V20:10:0-20|Snare V70:10:21-127|:0:0-127|:0:0-127|1.000000|" + kForeignPlaceholders);
    // The tom's first layer is missing from the library: it is named all the same, with 0 frames.
    EXPECT_EQ(program.blocks[1],
              "2|Tom V10:0:0-10|Tom V50:50:11-50|Tom V90:90:51-127|:0:0-127|1.000000|" + kForeignPlaceholders);
    EXPECT_EQ(program.blocks[2], Filler(3));
    EXPECT_EQ(program.colors[0], "8355584");
    EXPECT_EQ(program.colors[1], "8959");
    // Only each pad's first layer is listed, the missing Tom V10 included; it is not copied, while
    // the present layers are.
    EXPECT_EQ(ui.ProgramSamples(), (std::vector<std::string>{"Samples/Snare V20.wav", "Samples/Tom V10.wav"}));
    EXPECT_TRUE(platform::PathExists(Out("Kits\\Tom V90.wav")));
    EXPECT_FALSE(platform::PathExists(Out("Kits\\Tom V10.wav")));
}

// Six layers: the pad plays V1, V3, V4 and V6; V2 and V5 follow the kit's last pad on pads of their
// own, over the whole range, and the account says where they went.
TEST_F(DrumStageTest, LayersBeyondFourPlayOnPadsOfTheirOwnAfterTheKitsPads) {
    std::vector<std::string> references;
    // The references run V6 down to V1, so the kept layers V1, V3, V4, V6 come out sorted. Their
    // ranges split 0-127 into 0-32, 33-64, 65-96 and 97-127 rather than following the markers.
    for (const char* layer : {"6", "5", "4", "3", "2", "1"}) {
        references.push_back(std::string("Samples/Clap V") + layer + ".wav");
        AddSample(references.back(), 10);
    }
    references.push_back("Samples/Kick.wav");
    AddSample("Samples/Kick.wav", 20);
    AddGroup("Claps.mxgrp", references);
    Run();

    const Program program = ProgramAt("Kits\\Claps.xpm");
    ASSERT_EQ(program.blocks.size(), 128u);
    EXPECT_EQ(program.blocks[0], "1|Clap V1:10:0-32|Clap V3:10:33-64|Clap V4:10:65-96|Clap V6:10:97-127|1.000000|" +
                                     kForeignPlaceholders);
    EXPECT_EQ(program.blocks[1], "2|Kick:20:0-127|:0:0-127|:0:0-127|:0:0-127|1.000000|" + kForeignPlaceholders);
    EXPECT_EQ(program.blocks[2], "3|Clap V2:10:0-127|:0:0-127|:0:0-127|:0:0-127|1.000000|" + kForeignPlaceholders);
    EXPECT_EQ(program.blocks[3], "4|Clap V5:10:0-127|:0:0-127|:0:0-127|:0:0-127|1.000000|" + kForeignPlaceholders);
    EXPECT_EQ(program.blocks[4], Filler(5));
    // The overflow pad for V2 takes the same colour as the clap pad it came from, and the first
    // filler after it has none.
    EXPECT_EQ(program.colors[2], program.colors[0]);
    EXPECT_EQ(program.colors[4], "0");
    EXPECT_EQ(ui.ProgramSamples(), (std::vector<std::string>{"Samples/Clap V1.wav", "Samples/Kick.wav",
                                                      "Samples/Clap V2.wav", "Samples/Clap V5.wav"}));
    std::vector<std::string> lines;
    for (const PassedOverSample& sample : passedOver)
        lines.push_back(PassedOverLine(sample));
    // Each passed-over sample reads as group name without extension, reference, and the pad it
    // landed on.
    EXPECT_EQ(lines, (std::vector<std::string>{"Claps: Samples/Clap V2.wav on pad 3",
                                               "Claps: Samples/Clap V5.wav on pad 4"}));
}

// A lone layer marked above 127 is copied and plays over the whole range.
TEST_F(DrumStageTest, PadWhoseOnlyLayerIsMarkedAbove127PlaysIt) {
    AddSample("d/Kick V20.wav", 20);
    AddSample("d/Snare V200.wav", 200);
    // Kick V10 is missing and Kick V20 exists, so pad 1 is a two-layer kick. The lone Snare V200
    // lands on pad 2 over 0-127, with slice end 200.
    AddGroup("Odd.mxgrp", {"d/Kick V10.wav", "d/Kick V20.wav", "d/Snare V200.wav"});
    Run();

    const Program program = ProgramAt("Kits\\Odd.xpm");
    ASSERT_EQ(program.blocks.size(), 128u);
    EXPECT_EQ(program.blocks[1], "2|Snare V200:200:0-127|:0:0-127|:0:0-127|:0:0-127|1.000000|" + kForeignPlaceholders);
    EXPECT_EQ(program.colors[1], "8355584");
    EXPECT_EQ(ui.ProgramSamples(), (std::vector<std::string>{"d/Kick V10.wav", "d/Snare V200.wav"}));
    EXPECT_EQ(ReadFileBytes(Out("Kits\\Snare V200.wav")), Wave(200));
}

// Only a block template that holds the mute group's placeholder gets the group: the test template above,
// like a user's template written before, has none and its blocks stay as they were.
TEST_F(DrumStageTest, HiHatPadsOfAKitShareMuteGroupOne) {
    // The block template is replaced by one holding only the instrument number and the mute group,
    // so each block reads "pad:group".
    temp.WriteFile("Templates/drumloop.xpm", "%%INSTNUMBER%%:%%MUTEGROUP%%\n");
    for (const char* sample : {"Kick.wav", "Hihat/Closed.wav", "Snare.wav", "Perc/OpenHH.wav"})
        AddSample("Samples/"s + sample, 10);
    AddGroup("Two Hats.mxgrp", {"Samples/Kick.wav", "Samples/Hihat/Closed.wav", "Samples/Snare.wav",
                                "Samples/Perc/OpenHH.wav"});
    AddGroup("One Hat.mxgrp", {"Samples/Kick.wav", "Samples/Hihat/Closed.wav"});
    Run();
    const std::vector<std::string> twoHats = ProgramAt("Kits\\Two Hats.xpm").blocks;
    ASSERT_EQ(twoHats.size(), 128u);
    // In Two Hats, the Hihat/Closed pad (2) and the Perc/OpenHH pad (4) get group 1 and the rest
    // 0. In One Hat the single hat pad stays at 0, like every filler.
    EXPECT_EQ(std::vector<std::string>(twoHats.begin(), twoHats.begin() + 5),
              (std::vector<std::string>{"1:0", "2:1", "3:0", "4:1", "5:0"}));
    for (const std::string& block : ProgramAt("Kits\\One Hat.xpm").blocks)
        EXPECT_EQ(block.substr(block.find(':')), ":0");
}

TEST_F(DrumStageTest, KitVolumeFillsBuiltPadsWhileFillersStayAtFullVolume) {
    // Kick 1 is never written to the library here, so the pad holds it at 0 frames. Only the
    // volume is under test.
    session.options.KitVolume = 2;  // "80%"
    AddGroup("Quiet.mxgrp", {"Samples/Kick 1.wav"});
    Run();

    const Program program = ProgramAt("Kits\\Quiet.xpm");
    ASSERT_EQ(program.blocks.size(), 128u);
    EXPECT_EQ(program.blocks[0], "1|Kick 1:0:0-127|:0:0-127|:0:0-127|:0:0-127|0.800000|" + kForeignPlaceholders);
    EXPECT_EQ(program.blocks[1], Filler(2));
}

TEST_F(DrumStageTest, KitFolderGivesEachProgramItsOwnFolderWithItsPreview) {
    session.options.KitFolder = 1;
    AddSample("Samples/Kick 1.wav", 5);
    // Here the preview sits in ".previews"; the second-run test uses "previews". The preview is
    // copied as "[Previews]\<program>.xpm.ogg" beside the program in its own kit folder.
    temp.WriteFile("Lib/Groups/.previews/Kit 1.mxgrp.ogg", "preview");
    AddGroup("Kit 1.mxgrp", {"Samples/Kick 1.wav"});
    Run();

    EXPECT_EQ(ProgramAt("Kits\\Kit 1\\Kit 1.xpm").blocks.size(), 128u);
    EXPECT_TRUE(platform::PathExists(Out("Kits\\Kit 1\\Kick 1.wav")));
    EXPECT_EQ(ReadFileBytes(Out("Kits\\Kit 1\\[Previews]\\Kit 1.xpm.ogg")), "preview");
    // The copied preview is reported as a "[Previews]" row after the kit's samples.
    EXPECT_EQ(ui.ProgramSamples(), (std::vector<std::string>{"Samples/Kick 1.wav", "[Previews]"}));
}

TEST_F(DrumStageTest, NamesGoIntoTheProgramXmlEscaped) {
    AddSample("Samples/Kick & 'Hat'.wav", 3);
    AddGroup("R&B 'Drums'.mxgrp", {"Samples/Kick & 'Hat'.wav"});
    Run();

    const Program program = ProgramAt("Kits\\R&B 'Drums'.xpm");
    // & and ' are escaped inside the program text, while the copied file keeps its raw name on
    // disk.
    EXPECT_EQ(program.name, "R&amp;B &apos;Drums&apos;");
    EXPECT_EQ(program.blocks[0].substr(0, 29), "1|Kick &amp; &apos;Hat&apos;:");
    EXPECT_TRUE(platform::PathExists(Out("Kits\\Kick & 'Hat'.wav")));
}

TEST_F(DrumStageTest, NamesThatHoldPlaceholderTextGoInAsTheyAre) {
    AddSample("Samples/Kick %%VOLUME%%.wav", 3);
    AddGroup("%%COLOR1%%.mxgrp", {"Samples/Kick %%VOLUME%%.wav"});
    Run();

    // "%%COLOR1%%" and "%%VOLUME%%" in names stay literal in the output, so text already inserted
    // is never filled a second time.
    const Program program = ProgramAt("Kits\\%%COLOR1%%.xpm");
    EXPECT_EQ(program.name, "%%COLOR1%%");
    EXPECT_EQ(program.blocks[0].substr(0, 21), "1|Kick %%VOLUME%%:3:0");
}

TEST_F(DrumStageTest, EmptyGroupListOnlyPreparesTheLists) {
    Run();
    // With no groups, only the stage's opening calls happen: no log row, no pump and a single
    // progress call.
    EXPECT_EQ(ui.calls, (std::vector<Call>{{"program", ""},
                                           {"heading", "****Drum Kits****"},
                                           {"status", "Creating Drum Kits..."},
                                           {"progress", "0/100"}}));
}

TEST_F(DrumStageTest, GroupWithoutSamplesIsLoggedAndMakesNothing) {
    // The group file holds no sample path the stage accepts, and Missing.mxgrp is listed but never
    // written. Both are still logged.
    AddGroup("Internal.mxgrp", {"no samples here"});
    session.library.GroupList.push_back("Missing.mxgrp");
    Run();

    EXPECT_EQ(ui.TextsOf("log"), (std::vector<std::string>{"Internal.mxgrp", "Missing.mxgrp"}));
    // No pump and no Kits folder, so the drain and the folder only follow a group that built a
    // program.
    EXPECT_EQ(ui.pumpCount, 0);
    EXPECT_EQ(ui.TextsOf("progress").size(), 3u);  // the stage's start and each group's
    EXPECT_FALSE(platform::PathExists(Out("Kits")));
}

TEST_F(DrumStageTest, MissingTemplateIsReportedBeforeTheListsAreTouched) {
    const struct {
        std::vector<const char*> present;
        const char* message;
    } cases[] = {
        {{}, "Can't find the drum.xpm - it should be where this app exe is!"},
        {{"drumloop.xpm"}, "Can't find the drum.xpm - it should be where this app exe is!"},
        {{"drum.xpm"}, "Can't find the drumloop.xpm - it should be where this app exe is!"},
    };
    AddSample("Samples/Kick 1.wav", 5);
    AddGroup("Kit 1.mxgrp", {"Samples/Kick 1.wav"});
    for (const auto& c : cases) {
        // Each case gets its own template folder and a fresh recorder, so its calls hold only the
        // single message. The Kits check after the loop covers all three cases.
        TempFolder templates;
        for (const char* name : c.present)
            templates.WriteFile(name, "text");
        session.TemplateFolder = templates.Path();
        RecordingReport fresh;
        RunTemplates runTemplates(templates.Path());
        session.library.Files = WalkLibrary(session.library.LibraryPath, "");
        RunDrumStage(session, fresh, fresh.progress, runTemplates, outputRoot, passedOver);
        EXPECT_EQ(fresh.calls, (std::vector<Call>{{"message", c.message}})) << c.message;
    }
    EXPECT_FALSE(platform::PathExists(Out("Kits")));
}

// Raises the stop flag as soon as the waves list gets the given row, as a close request would.
class StopAtWavesRow : public RecordingReport {
public:
    explicit StopAtWavesRow(std::string row) : row_(std::move(row)) {}
    void SamplePlaced(const std::string& text) override {
        // The row is recorded before the flag is raised, so the stage sees the stop at its next
        // check after placing that sample.
        RecordingReport::SamplePlaced(text);
        if (text == row_)
            stopRequested = true;
    }

private:
    std::string row_;
};

class DrumStageStopTest : public DrumStageTest {
protected:
    DrumStageStopTest() {
        // A has two pads and B none; C and D have one each, so a stop can be tried before a first
        // pad, at a later pad, after the last pad and during the drain.
        for (const char* name : {"A 1", "A 2", "C 1", "D 1"})
            AddSample("Samples/" + std::string(name) + ".wav", 4);
        AddGroup("A.mxgrp", {"Samples/A 1.wav", "Samples/A 2.wav"});
        AddGroup("B.mxgrp", {});
        AddGroup("C.mxgrp", {"Samples/C 1.wav"});
        AddGroup("D.mxgrp", {"Samples/D 1.wav"});
    }
};

TEST_F(DrumStageStopTest, StopBeforeTheFirstPadWritesNothingOfThatGroup) {
    ui.stopRequested = true;
    Run();
    EXPECT_EQ(ui.TextsOf("log"), (std::vector<std::string>{"A.mxgrp"}));
    // The program row for A is the last call, so the stop is checked after the program opens and
    // before its first pad.
    EXPECT_EQ(ui.calls.back(), (Call{"program", ""}));
    EXPECT_FALSE(platform::PathExists(Out("Kits\\A.xpm")));
    EXPECT_FALSE(platform::PathExists(Out("Kits\\A 1.wav")));
}

TEST_F(DrumStageStopTest, StopAtALaterPadKeepsTheSamplesCopiedSoFar) {
    StopAtWavesRow stopping("Samples/A 1.wav");
    RunTemplates templates(session.TemplateFolder);
    session.library.Files = WalkLibrary(session.library.LibraryPath, "");
    RunDrumStage(session, stopping, stopping.progress, templates, outputRoot, passedOver);
    EXPECT_EQ(stopping.TextsOf("sample"), (std::vector<std::string>{"Samples/A 1.wav"}));
    // The sample placed before the stop stays copied; A 2 and the program are not written, and no
    // drain runs.
    EXPECT_TRUE(platform::PathExists(Out("Kits\\A 1.wav")));
    EXPECT_FALSE(platform::PathExists(Out("Kits\\A 2.wav")));
    EXPECT_FALSE(platform::PathExists(Out("Kits\\A.xpm")));
    EXPECT_EQ(stopping.pumpCount, 0);
}

// A stop raised while the last pad is built is seen after the program is written, before the drain.
TEST_F(DrumStageStopTest, StopAfterTheLastPadStillWritesThatProgramButDrainsNothing) {
    StopAtWavesRow stopping("Samples/A 2.wav");
    RunTemplates templates(session.TemplateFolder);
    session.library.Files = WalkLibrary(session.library.LibraryPath, "");
    RunDrumStage(session, stopping, stopping.progress, templates, outputRoot, passedOver);
    // A stop raised on the last pad still lets A's program be written; the next check comes before
    // the drain, so pumpCount stays 0.
    EXPECT_EQ(ProgramAt("Kits\\A.xpm").blocks.size(), 128u);
    EXPECT_EQ(stopping.pumpCount, 0);
    EXPECT_EQ(stopping.TextsOf("log"), (std::vector<std::string>{"A.mxgrp"}));
}

// A close during the drain after A: B has no pads and is only logged; C is logged and stops at its first pad.
TEST_F(DrumStageStopTest, StopDuringTheDrainEndsAtTheNextGroupWithPads) {
    // The first pump, the drain after A, raises the flag. B has no pads, so it is only logged; C
    // is logged and ends before its first pad is copied.
    ui.onPump = [this](int) { ui.stopRequested = true; };
    Run();
    EXPECT_EQ(ui.TextsOf("log"), (std::vector<std::string>{"A.mxgrp", "B.mxgrp", "C.mxgrp"}));
    EXPECT_EQ(ui.pumpCount, 1);
    EXPECT_TRUE(ui.ProgramSamples().empty());
    EXPECT_TRUE(platform::PathExists(Out("Kits\\A.xpm")));
    EXPECT_FALSE(platform::PathExists(Out("Kits\\C.xpm")));
    EXPECT_FALSE(platform::PathExists(Out("Kits\\C 1.wav")));
}

// Two kits in one folder whose kicks share a file name but not their sound: each program plays its own
// kick, and a second run finds both copies again and adds no file.
TEST_F(DrumStageTest, KitsWithDifferentSamplesOfOneNameEachPlayTheirOwn) {
    AddSample("Samples/Kit A/Kick.wav", 10);
    AddSample("Samples/Kit B/Kick.wav", 20);
    AddGroup("Kit A.mxgrp", {"Samples/Kit A/Kick.wav"});
    AddGroup("Kit B.mxgrp", {"Samples/Kit B/Kick.wav"});
    // Both runs must give the same programs. On the second run the two copies already in Kits
    // match the library, so no third Kick file appears.
    for (int run = 1; run <= 2; ++run) {
        Run();
        EXPECT_EQ(ProgramAt("Kits\\Kit A.xpm").blocks[0],
                  "1|Kick:10:0-127|:0:0-127|:0:0-127|:0:0-127|1.000000|" + kForeignPlaceholders)
            << run;
        EXPECT_EQ(ProgramAt("Kits\\Kit B.xpm").blocks[0],
                  "1|Kick (2):20:0-127|:0:0-127|:0:0-127|:0:0-127|1.000000|" + kForeignPlaceholders)
            << run;
    }
    EXPECT_EQ(ReadFileBytes(Out("Kits\\Kick.wav")), Wave(10));
    EXPECT_EQ(ReadFileBytes(Out("Kits\\Kick (2).wav")), Wave(20));
    // The four entries are two programs and two samples, with no [Previews] folder because neither
    // group has a preview.
    EXPECT_EQ(platform::ListDirectory(Out("Kits")).size(), 4u);  // two programs, two samples
}

// A sample that changed in the library since the first run is copied beside the old copy, which stays;
// the rewritten program names the new one. The preview is never replaced.
TEST_F(DrumStageTest, SecondRunRewritesProgramsAndKeepsSamplesAndPreviews) {
    AddSample("Samples/Kick 1.wav", 10);
    temp.WriteFile("Lib/Groups/previews/Kit 1.mxgrp.ogg", "first preview");
    AddGroup("Kit 1.mxgrp", {"Samples/Kick 1.wav"});
    Run();
    EXPECT_EQ(ProgramAt("Kits\\Kit 1.xpm").blocks[0].substr(0, 12), "1|Kick 1:10:");

    // The stale program text must be replaced, while an unchanged copy of a sample would be found
    // again.
    temp.WriteFile("Out/Kits/Kit 1.xpm", "stale");
    const std::string changed = testing::PcmWave(std::string(40, '\x01'));
    temp.WriteFile("Lib/Samples/Kick 1.wav", changed);
    temp.WriteFile("Lib/Groups/previews/Kit 1.mxgrp.ogg", "second preview");
    Run();

    // The changed Kick 1 now differs from the copy in Kits, so it goes in as "Kick 1 (2)" and the
    // old copy stays.
    EXPECT_EQ(ProgramAt("Kits\\Kit 1.xpm").blocks[0].substr(0, 16), "1|Kick 1 (2):10:");
    EXPECT_EQ(ReadFileBytes(Out("Kits\\Kick 1.wav")), Wave(10));
    EXPECT_EQ(ReadFileBytes(Out("Kits\\Kick 1 (2).wav")), changed);
    // The preview already in [Previews] is kept even though the library's preview changed.
    EXPECT_EQ(ReadFileBytes(Out("Kits\\[Previews]\\Kit 1.xpm.ogg")), "first preview");
}

// A kit of a layered pad, a plain pad and a pad whose only layer is marked above 127, built with the
// shipped templates: the program has the shape of exports, every pad plays each of its samples at
// every velocity, and no placeholder is left.
TEST(DrumStageShippedTemplates, FilledProgramHasTheExportShapeAndPlaysEveryPad) {
    TempFolder temp;
    Session session;
    session.library.LibraryPath = temp.MakeFolder("Lib");
    session.library.GroupsFolder = temp.PathOf("Lib\\Groups");
    // The real drum.xpm and drumloop.xpm are read from the executable's folder, so this test
    // depends on them being deployed there.
    session.TemplateFolder = platform::ExecutableFolder();
    const std::vector<std::string> samples = {"Samples/Kick V30.wav", "Samples/Kick V90.wav",
                                              "Samples/Clap.wav", "Samples/Snare V200.wav"};
    // Sample i gets 1000·(i+1) frames: Kick V30 has 1000, Kick V90 2000, Clap 3000 and Snare V200
    // 4000.
    for (std::size_t i = 0; i < samples.size(); ++i)
        temp.WriteFile("Lib/" + samples[i], Wave(1000 * static_cast<std::uint32_t>(i + 1)));
    temp.WriteFile("Lib/Groups/Kit 1.mxgrp", GroupBytes(samples));
    session.library.GroupList = {"Kit 1.mxgrp"};
    session.library.Files = WalkLibrary(session.library.LibraryPath, "");
    RecordingReport ui;
    PassedOverList passedOver;
    RunTemplates templates(session.TemplateFolder);
    RunDrumStage(session, ui, ui.progress, templates, temp.MakeFolder("Out"), passedOver);

    const std::string program = ReadFileBytes(temp.PathOf("Out\\Kits\\Kit 1.xpm"));
    // Any "%%" left means a placeholder the shipped templates use was not filled.
    EXPECT_EQ(program.find("%%"), std::string::npos);
    std::string problem;
    const auto root = testing::ParseXml(program, problem);
    ASSERT_TRUE(root.has_value()) << problem;
    EXPECT_EQ(testing::ExportShapeDepartures(*root), std::vector<std::string>{});
    EXPECT_EQ(testing::PlayDepartures(*root), std::vector<std::string>{});
    const auto instruments = root->Child("Program")->Child("Instruments")->Children("Instrument");
    const std::vector<std::pair<int, const char*>> padSamples = {
        {0, "Kick V30"}, {1, "Clap"}, {2, "Snare V200"}};
    for (const auto& [pad, sample] : padSamples) {
        EXPECT_EQ(instruments[pad]->Child("Layers")->Child("Layer")->Child("SampleName")->text, sample);
    }
    // The kick's second layer is Kick V90, whose 2000 frames give SliceEnd 2000.
    EXPECT_EQ(instruments[0]->Child("Layers")->Children("Layer")[1]->Child("SliceEnd")->text, "2000");
}

}  // namespace
}  // namespace kitvane
