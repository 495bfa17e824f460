// End-to-end runs of the built kitvane-cli: make the demo library, convert it, and read back what the
// run wrote as a user's MPC would: every program well-formed, every sample and loop intact.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "convert/rerun_index.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "riff/wave_parser.h"
#include "tests/support/mpc_shape.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xml_check.h"

namespace kitvane {
namespace {

namespace fs = std::filesystem;
using testing::FilesBelow;
using testing::ReadFileBytes;
using testing::TempFolder;

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

#ifdef _WIN32
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The console's streams write text lines with "\r\n" on Windows.
std::string Lines(std::string text) {
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

// cmd.exe takes the line in one more pair of quotes, and names beyond ASCII only as wide text.
int RunShell(const std::string& command) {
    const std::wstring wide = fs::path(std::u8string(command.begin(), command.end())).wstring();
    return _wsystem((L"\"" + wide + L"\"").c_str());
}
#else
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

int RunShell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string Lines(std::string text) {
    return text;
}
#endif

// The command line is built beside this test, in the same folder.
std::string CliPath() {
    const std::string built = KITVANE_CLI;
    const std::string name = built.substr(built.find_last_of("/\\") + 1);
    return platform::ToNativePath(platform::ExecutableFolder() + "\\" + name);
}

CliRun RunCli(const TempFolder& temp, const std::string& arguments) {
    const std::string out = platform::ToNativePath(temp.PathOf("stdout.txt"));
    const std::string err = platform::ToNativePath(temp.PathOf("stderr.txt"));
    const std::string command =
        Quoted(CliPath()) + " " + arguments + " >" + Quoted(out) + " 2>" + Quoted(err);
    return {RunShell(command), Lines(ReadFileBytes(platform::FromNativePath(out))),
            Lines(ReadFileBytes(platform::FromNativePath(err)))};
}

class ConvertDemo : public ::testing::Test {
protected:
    void SetUp() override {
        library = temp.PathOf("Kitvane Demo Library");
        output = temp.PathOf("Out");
        ASSERT_EQ(RunCli(temp, "make-demo " + Quoted(platform::ToNativePath(library))).status, 0);
    }
    std::string Convert(const std::string& options = "") {
        const CliRun run = RunCli(temp, "convert " + Quoted(platform::ToNativePath(library)) + " " +
                                            Quoted(platform::ToNativePath(output)) + " " + options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return run.out;
    }
    std::string Root() const { return output + "\\Kitvane Demo"; }

    TempFolder temp;
    std::string library;
    std::string output;
};

TEST_F(ConvertDemo, LogsEveryStageInOrder) {
    // Written as path text; the console shows it as the platform does.
    EXPECT_EQ(Convert(), platform::ForDisplay("****Drum Kits****\n"
                                              "Basic Kit.mxgrp\n"
                                              "Internal Sounds.mxgrp\n"
                                              "Vintage\\Analog\\Deep Kit.mxgrp\n"
                                              "Vintage\\Velocity Kit.mxgrp\n"
                                              "****Loops****\n"
                                              "\\Samples\\Loops\\*.* -> Loops\\*.*\n"
                                              "Beat 01 [120].wav > 120 BPM\n"
                                              "Beat 02 [90].wav > 90 BPM\n"
                                              "Arp Line [128].wav > 128 BPM\n"
                                              "Texture.wav NO BMP\n"
                                              "****Keygroups****\n"
                                              "Keygroup: Gravel\n"
                                              "Keygroup: Velvet\n"
                                              "Keygroup: Sub Bass\n"
                                              "Keygroup: Soft Piano\n"
                                              "****One Shots****\n"
                                              "One Shots\\Stabs\\Stabs.xpm\n"
                                              "****Not converted****\n"
                                              "Deep Kit: Samples/Drums/Snare/Snare Tape.wav not found\n"
                                              "****FINISHED****\n"));
}

TEST_F(ConvertDemo, WritesProgramsSamplesPreviewsAndLoops) {
    Convert();
    const std::set<std::string> expected{".kitvane-index",
                                         "Expansion.xml",
                                         "Expansion.png",
                                         "Kits/Basic Kit.xpm",
                                         "Kits/[Previews]/Basic Kit.xpm.wav",
                                         "Kits/Kick Round.wav",
                                         "Kits/Snare Crisp.wav",
                                         "Kits/ClosedHH Tight.wav",
                                         "Kits/OpenHH Long.wav",
                                         "Kits/Clap Wide.wav",
                                         "Kits/Tom Low.wav",
                                         "Kits/Shaker Soft.wav",
                                         "Kits/Sweep Up.wav",
                                         "Kits/Crash Dusk.wav",
                                         "Kits/Ride\xC2\xA0Midtown.wav",
                                         "Vintage/Velocity Kit.xpm",
                                         "Vintage/[Previews]/Velocity Kit.xpm.wav",
                                         "Vintage/Snare Layer V20.wav",
                                         "Vintage/Snare Layer V50.wav",
                                         "Vintage/Snare Layer V90.wav",
                                         "Vintage/Snare Layer V120.wav",
                                         "Vintage/Kick Layer V40.wav",
                                         "Vintage/Kick Layer V110.wav",
                                         "Vintage/Cowbell.wav",
                                         "Vintage/Analog/Deep Kit.xpm",
                                         "Vintage/Analog/Kick Deep.wav",
                                         "Vintage/Analog/Rim Click.wav",
                                         "Vintage/Analog/G\xC3\xBC" "iro Scrape.wav",
                                         "Keygroups/Bass/Gravel.xpm",
                                         "Keygroups/Bass/[Previews]/Gravel.xpm.wav",
                                         "Keygroups/Bass/Gravel C1.wav",
                                         "Keygroups/Bass/Gravel G1.wav",
                                         "Keygroups/Bass/Gravel C2.wav",
                                         "Keygroups/Bass/Velvet.xpm",
                                         "Keygroups/Bass/[Previews]/Velvet.xpm.wav",
                                         "Keygroups/Bass/Velvet V1 C1.wav",
                                         "Keygroups/Bass/Velvet V4 C1.wav",
                                         "Keygroups/Bass/Velvet V8 C1.wav",
                                         "Keygroups/Bass/Velvet V12 C1.wav",
                                         "Keygroups/Bass/Velvet C2.wav",
                                         "Keygroups/Bass/Sub Bass.xpm",
                                         "Keygroups/Bass/[Previews]/Sub Bass.xpm.wav",
                                         "Keygroups/Bass/Sub_C1.wav",
                                         "Keygroups/Bass/Sub_G1.wav",
                                         "Keygroups/Bass/Sub_C2.wav",
                                         "Keygroups/Keys/Soft Piano.xpm",
                                         "Keygroups/Keys/[Previews]/Soft Piano.xpm.wav",
                                         "Keygroups/Keys/Soft Piano C2.wav",
                                         "Keygroups/Keys/Soft Piano E2.wav",
                                         "Keygroups/Keys/Soft Piano G#2.wav",
                                         "Keygroups/Keys/Soft Piano C3 soft.wav",
                                         "Keygroups/Keys/Soft Piano C3 hard.wav",
                                         "Keygroups/Keys/Soft Piano C4.wav",
                                         "Loops/Drums/Beat 01 [120].wav",
                                         "Loops/Drums/Beat 02 [90].wav",
                                         "Loops/Melodic/Arp Line [128].wav",
                                         "Loops/Texture.wav",
                                         "One Shots/Stabs/Stabs.xpm",
                                         "One Shots/Stabs/Stab Amber.wav",
                                         "One Shots/Stabs/Stab Cobalt.wav",
                                         "One Shots/Stabs/Stab Dusk.wav"};
    EXPECT_EQ(FilesBelow(Root()), expected);
    // Samples are copied byte for byte, as <stem>.wav whatever the case of their extension.
    for (const auto& [copy, source] : std::vector<std::pair<std::string, std::string>>{
             {"Kits\\Kick Round.wav", "Drums\\Kick\\Kick Round.wav"},
             {"Kits\\Crash Dusk.wav", "Drums\\Cymbal\\Crash Dusk.WAV"},
             {"Kits\\Ride\xC2\xA0Midtown.wav", "Drums\\Cymbal\\Ride\xC2\xA0Midtown.wav"}}) {
        EXPECT_EQ(ReadFileBytes(Root() + "\\" + copy), ReadFileBytes(library + "\\Samples\\" + source)) << copy;
    }
    EXPECT_NE(ReadFileBytes(Root() + "\\Kits\\Basic Kit.xpm").find("<SampleName>Crash Dusk</SampleName>"),
              std::string::npos);
}

// The two basses of one folder are each a program of their own samples, and the layers numbered V1 to
// V12 of one note play softest first: V12 on the hardest notes, after V4 and V8.
TEST_F(ConvertDemo, AFolderOfTwoInstrumentsGivesTwoProgramsWithLayersInNumberOrder) {
    Convert();
    const auto samplesOf = [&](const std::string& program) {
        std::string problem;
        const auto root = testing::ParseXml(ReadFileBytes(Root() + "\\Keygroups\\Bass\\" + program), problem);
        std::vector<std::string> samples;
        if (!root.has_value()) {
            ADD_FAILURE() << program << ": " << problem;
            return samples;
        }
        for (const auto* keygroup : root->Child("Program")->Child("Instruments")->Children("Instrument")) {
            for (const auto* layer : keygroup->Child("Layers")->Children("Layer")) {
                if (!layer->Child("SampleName")->text.empty())
                    samples.push_back(layer->Child("SampleName")->text + " " + layer->Child("VelStart")->text +
                                      "-" + layer->Child("VelEnd")->text);
            }
        }
        return samples;
    };
    EXPECT_EQ(samplesOf("Gravel.xpm"),
              (std::vector<std::string>{"Gravel C1 0-127", "Gravel G1 0-127", "Gravel C2 0-127"}));
    EXPECT_EQ(samplesOf("Velvet.xpm"),
              (std::vector<std::string>{"Velvet V1 C1 0-32", "Velvet V4 C1 33-64", "Velvet V8 C1 65-96",
                                        "Velvet V12 C1 97-127", "Velvet C2 0-127"}));
}

// Every program has, per instrument and per layer, every element of the export shape in export order,
// and every instrument that holds a sample plays at every velocity, keygroup layers at their zone's root.
TEST_F(ConvertDemo, EveryProgramHasTheExportShapeAndPlaysEverySample) {
    Convert();
    for (const auto& file : FilesBelow(Root())) {
        if (!file.ends_with(".xpm"))
            continue;
        std::string problem;
        const auto root =
            testing::ParseXml(ReadFileBytes(Root() + "\\" + platform::FromNativePath(file)), problem);
        ASSERT_TRUE(root.has_value()) << file << ": " << problem;
        EXPECT_EQ(testing::ExportShapeDepartures(*root), std::vector<std::string>{}) << file;
        EXPECT_EQ(testing::PlayDepartures(*root), std::vector<std::string>{}) << file;
        EXPECT_EQ(root->name, "MPCVObject");
        ASSERT_NE(root->Child("Version"), nullptr);
        const testing::XmlElement* program = root->Child("Program");
        ASSERT_NE(program, nullptr) << file;
        const auto instruments = program->Child("Instruments")->Children("Instrument");
        if (program->Attribute("type") == "Drum") {
            EXPECT_EQ(instruments.size(), 128u) << file;
        } else {
            EXPECT_EQ(program->Attribute("type"), "Keygroup");
            EXPECT_EQ(std::to_string(instruments.size()), program->Child("KeygroupNumKeygroups")->text)
                << file;
        }
        for (const auto* instrument : instruments) {
            EXPECT_EQ(instrument->Child("Layers")->Children("Layer").size(), 4u) << file;
        }
    }
}

// The closed and the open hat of the basic kit cut each other off; every other pad of every kit is in no
// mute group.
TEST_F(ConvertDemo, HiHatsOfAKitShareMuteGroupOne) {
    Convert();
    const std::set<std::string> hats{"ClosedHH Tight", "OpenHH Long"};
    int hatPads = 0;
    for (const auto& file : FilesBelow(Root())) {
        if (!file.ends_with(".xpm") || file.starts_with("Keygroups/"))
            continue;
        std::string problem;
        const auto root =
            testing::ParseXml(ReadFileBytes(Root() + "\\" + platform::FromNativePath(file)), problem);
        ASSERT_TRUE(root.has_value()) << file << ": " << problem;
        for (const auto* pad : root->Child("Program")->Child("Instruments")->Children("Instrument")) {
            const std::string sample = pad->Child("Layers")->Child("Layer")->Child("SampleName")->text;
            const bool hat = hats.count(sample) != 0;
            hatPads += hat;
            EXPECT_EQ(pad->Child("MuteGroup")->text, hat ? "1" : "0") << file << ": " << sample;
        }
    }
    EXPECT_EQ(hatPads, 2);
}

// Every kit's preview is a WAV file that holds the frames of its Ogg source, at the source's rate.
TEST_F(ConvertDemo, KitPreviewsAreWaveFilesOfTheirOggSources) {
    Convert();
    for (const char* preview : {"Kits\\[Previews]\\Basic Kit.xpm.wav", "Vintage\\[Previews]\\Velocity Kit.xpm.wav"}) {
        CWaveParser parser;
        ASSERT_TRUE(parser.Parse(Root() + "\\" + preview)) << preview << ": " << parser.errorText;
        EXPECT_EQ(parser.frameCount, 6615u) << preview;  // 0.3 s at 22,050 Hz
        EXPECT_EQ(parser.sampleRate, 22050u) << preview;
        EXPECT_EQ(parser.bitsPerSample, 16) << preview;
    }
}

// The output root is an MPC expansion, unless the option is off; then neither file is written.
TEST_F(ConvertDemo, OutputRootIsAnExpansionUnlessTurnedOff) {
    Convert();
    std::string problem;
    const auto root = testing::ParseXml(ReadFileBytes(Root() + "\\Expansion.xml"), problem);
    ASSERT_TRUE(root.has_value()) << problem;
    EXPECT_EQ(root->Child("title")->text, "Kitvane Demo");
    EXPECT_EQ(root->Child("identifier")->text, "com.kitvane.kitvanedemo");
    EXPECT_EQ(root->Child("img")->text, "Expansion.png");
    EXPECT_EQ(ReadFileBytes(Root() + "\\Expansion.png").substr(1, 3), "PNG");

    fs::remove_all(platform::ToNativePath(output));
    Convert("--no-expansion");
    EXPECT_FALSE(platform::PathExists(Root() + "\\Expansion.xml"));
    EXPECT_FALSE(platform::PathExists(Root() + "\\Expansion.png"));
    EXPECT_TRUE(platform::PathExists(Root() + "\\Kits\\Basic Kit.xpm"));
}

TEST_F(ConvertDemo, TaggedLoopsKeepFormatAndFrameCount) {
    Convert();
    for (const char* loop :
         {"Drums\\Beat 01 [120].wav", "Drums\\Beat 02 [90].wav", "Melodic\\Arp Line [128].wav"}) {
        CWaveParser source, tagged;
        ASSERT_TRUE(source.Parse(library + "\\Samples\\Loops\\" + loop));
        ASSERT_TRUE(tagged.Parse(Root() + "\\Loops\\" + loop)) << tagged.errorText;
        EXPECT_EQ(tagged.frameCount, source.frameCount);
        EXPECT_EQ(tagged.channels, source.channels);
        EXPECT_EQ(tagged.bitsPerSample, source.bitsPerSample);
        EXPECT_EQ(tagged.sampleRate, source.sampleRate);
        EXPECT_NE(ReadFileBytes(Root() + "\\Loops\\" + loop).find("meta"), std::string::npos);
    }
}

// A second run rewrites the programs, adds no file for samples already copied, and never names a file
// that holds another sound: a copy the rerun index lists as this sample's is copied again in place; any
// other file stays, and the sample is copied beside it.
TEST_F(ConvertDemo, SecondRunRewritesProgramsAndKeepsSamples) {
    Convert();
    const std::set<std::string> firstFiles = FilesBelow(Root());
    const std::string program = Root() + "\\Kits\\Basic Kit.xpm";
    const std::string kick = ReadFileBytes(library + "\\Samples\\Drums\\Kick\\Kick Round.wav");
    temp.WriteFile("Out/Kitvane Demo/Kits/Kick Round.wav", "damaged");
    temp.WriteFile("Out/Kitvane Demo/Kits/Basic Kit.xpm", "stale");
    Convert("--kit-volume 75");
    EXPECT_EQ(ReadFileBytes(Root() + "\\Kits\\Kick Round.wav"), kick);
    EXPECT_NE(ReadFileBytes(program).find("<SampleName>Kick Round</SampleName>"), std::string::npos);
    EXPECT_NE(ReadFileBytes(program).find("0.750000"), std::string::npos);
    EXPECT_EQ(FilesBelow(Root()), firstFiles);

    // Without the index the file is not known as a copy of this run's making: it stays.
    fs::remove(platform::ToNativePath(Root() + "\\.kitvane-index"));
    temp.WriteFile("Out/Kitvane Demo/Kits/Kick Round.wav", "kept");
    Convert("--kit-volume 75");
    EXPECT_EQ(ReadFileBytes(Root() + "\\Kits\\Kick Round.wav"), "kept");
    EXPECT_EQ(ReadFileBytes(Root() + "\\Kits\\Kick Round (2).wav"), kick);
    EXPECT_NE(ReadFileBytes(program).find("<SampleName>Kick Round (2)</SampleName>"), std::string::npos);
    std::set<std::string> secondFiles = FilesBelow(Root());
    secondFiles.erase("Kits/Kick Round (2).wav");
    EXPECT_EQ(secondFiles, firstFiles);
}

// Every file below a folder, by path, with what tells a rewritten file: its identity and its time.
std::map<std::string, std::tuple<std::uint64_t, std::uint64_t, platform::FileTime>> StatesBelow(
    const std::string& folder) {
    std::map<std::string, std::tuple<std::uint64_t, std::uint64_t, platform::FileTime>> states;
    for (const std::string& file : FilesBelow(folder)) {
        const std::string path = folder + "\\" + platform::FromNativePath(file);
        const auto identity = platform::IdentityOf(path);
        states[file] = {identity ? identity->device : 0, identity ? identity->node : 0,
                        platform::StatusOf(path).modified};
    }
    return states;
}

// A rerun over an unchanged library rewrites no file of its output; a sample changed in place (the same
// size, new bytes) replaces its copy, whose program plays the new bytes.
TEST_F(ConvertDemo, ARerunTouchesOnlyWhatChanged) {
    testing::AgeFiles(library);
    Convert();
    const auto firstRun = StatesBelow(Root());
    Convert();
    EXPECT_EQ(StatesBelow(Root()), firstRun);

    std::string changed = ReadFileBytes(library + "\\Samples\\Drums\\Kick\\Kick Round.wav");
    changed.back() = static_cast<char>(changed.back() ^ 0x5A);
    temp.WriteFile("Kitvane Demo Library/Samples/Drums/Kick/Kick Round.wav", changed);
    Convert();
    EXPECT_EQ(ReadFileBytes(Root() + "\\Kits\\Kick Round.wav"), changed);
    EXPECT_FALSE(platform::PathExists(Root() + "\\Kits\\Kick Round (2).wav"));
    EXPECT_NE(ReadFileBytes(Root() + "\\Kits\\Basic Kit.xpm").find("<SampleName>Kick Round</SampleName>"),
              std::string::npos);
}

// Every file below a folder, by path, with its bytes.
std::map<std::string, std::string> ContentsBelow(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const std::string& file : FilesBelow(folder))
        contents[file] = ReadFileBytes(folder + "\\" + platform::FromNativePath(file));
    return contents;
}

// A folder that holds two libraries of one name: each goes to a root of its own holding what converting
// it alone writes. A third library added to the folder is converted by the next run, which touches no
// file of the first two.
TEST_F(ConvertDemo, ACollectionConvertsEachLibraryAsAloneAndARerunOnlyWhatWasAdded) {
    const std::string collection = temp.PathOf("Collection");
    const auto makeDemo = [&](const std::string& folder) {
        ASSERT_EQ(
            RunCli(temp, "make-demo " + Quoted(platform::ToNativePath(collection + "\\" + folder))).status,
            0);
        testing::AgeFiles(collection + "\\" + folder);
    };
    makeDemo("A\\Kitvane Demo Library");
    makeDemo("B\\Kitvane Demo Library");
    const std::string convertCollection = "convert " + Quoted(platform::ToNativePath(collection)) + " " +
                                          Quoted(platform::ToNativePath(output));
    ASSERT_EQ(RunCli(temp, convertCollection).status, 0);
    const std::string alone = temp.PathOf("Alone");
    ASSERT_EQ(RunCli(temp, "convert " + Quoted(platform::ToNativePath(library)) + " " +
                               Quoted(platform::ToNativePath(alone)))
                  .status,
              0);
    // Each output root is an expansion of its own, named after its root; the rest is as alone.
    const auto programsBelow = [](const std::string& folder) {
        auto contents = ContentsBelow(folder);
        EXPECT_EQ(contents.erase("Expansion.xml") + contents.erase("Expansion.png") + contents.erase(".kitvane-index"),
                  3u)
            << folder;
        return contents;
    };
    const auto aloneContents = programsBelow(alone + "\\Kitvane Demo");
    EXPECT_TRUE(programsBelow(Root()) == aloneContents);
    EXPECT_TRUE(programsBelow(Root() + " (2)") == aloneContents);

    const auto firstRun = StatesBelow(output);
    makeDemo("C\\Kitvane Demo Library");
    ASSERT_EQ(RunCli(temp, convertCollection).status, 0);
    auto secondRun = StatesBelow(output);
    EXPECT_TRUE(programsBelow(Root() + " (3)") == aloneContents);
    std::erase_if(secondRun, [](const auto& file) { return file.first.rfind("Kitvane Demo (3)/", 0) == 0; });
    EXPECT_EQ(secondRun, firstRun);
}

// The files that differ between two outputs, or lie in one only; the rerun index, which records times,
// left out.
std::vector<std::string> OutputDifferences(const std::string& expected, const std::string& actual) {
    auto wanted = ContentsBelow(expected);
    auto found = ContentsBelow(actual);
    wanted.erase(".kitvane-index");
    found.erase(".kitvane-index");
    std::vector<std::string> differences;
    for (const auto& [file, bytes] : wanted) {
        const auto there = found.find(file);
        if (there == found.end())
            differences.push_back("missing: " + file);
        else if (there->second != bytes)
            differences.push_back("differs: " + file);
    }
    for (const auto& [file, bytes] : found) {
        if (wanted.count(file) == 0)
            differences.push_back("extra: " + file);
    }
    return differences;
}

// Rewrites a file with other bytes of its size, keeping its modification time, as a change within one
// tick of a coarse clock, or an archive unpacked over it, leaves it. The change lies within the first
// 4 KiB, where a rerun that compares looks.
void RewriteKeepingSizeAndTime(const std::string& pathText) {
    const fs::path native = platform::ToNativePath(pathText);
    const auto time = fs::last_write_time(native);
    std::string bytes = ReadFileBytes(pathText);
    bytes[bytes.size() < 2048 ? bytes.size() - 1 : 2047] ^= 0x5A;
    std::ofstream(native, std::ios::binary | std::ios::trunc) << bytes;
    fs::last_write_time(native, time);
}

class RerunOfDemo : public ConvertDemo {
protected:
    // Converts again into the output, then converts the library as it stands into an empty folder: the
    // rerun's output must be what the fresh run writes.
    std::vector<std::string> RerunDifferences(const std::string& options = "") {
        Convert(options);
        const std::string fresh = temp.PathOf("Fresh");
        fs::remove_all(platform::ToNativePath(fresh));
        const CliRun run = RunCli(temp, "convert " + Quoted(platform::ToNativePath(library)) + " " +
                                            Quoted(platform::ToNativePath(fresh)) + " " + options);
        EXPECT_EQ(run.status, 0) << run.err;
        return OutputDifferences(fresh + "\\Kitvane Demo", Root());
    }
    std::string Output(const std::string& file) const { return Root() + "\\" + file; }
    std::string Library(const std::string& file) const { return library + "\\" + file; }
};

// Each way the rerun index could miss a change, one after another into one output: after each rerun the
// output is exactly what a fresh run of the library as it stands writes, and a program the change is
// made to show in is written anew.
TEST_F(RerunOfDemo, EndsAsAFreshRunWhateverChanged) {
    testing::AgeFiles(library);
    Convert();
    const std::string templates = temp.MakeFolder("Templates");
    for (const char* name : {"drum.xpm", "drumloop.xpm", "keygroup.xpm", "keyloop.xpm"})
        fs::copy_file(platform::ToNativePath(platform::ExecutableFolder() + "\\" + name),
                      platform::ToNativePath(templates + "\\" + name));
    const std::string index = Output(".kitvane-index");
    struct Change {
        const char* what;
        std::function<void()> make;
        std::string options = "";
        std::string changedProgram = "";
    };
    const auto lengthen = [&](const std::string& sample) {
        temp.WriteFile("Kitvane Demo Library/" + sample, testing::PcmWave(std::string(4000, '\x11')));
    };
    const auto rename = [&](const std::string& sample, const std::string& newName) {
        const fs::path native = platform::ToNativePath(Library(sample));
        fs::rename(native, native.parent_path() / fs::u8path(newName));
    };
    const std::vector<Change> changes{
        {"a copy deleted", [&] { fs::remove(platform::ToNativePath(Output("Kits\\Kick Round.wav"))); }},
        {"a copy truncated",
         [&] { fs::resize_file(platform::ToNativePath(Output("Kits\\Snare Crisp.wav")), 100); }},
        {"a copy touched", [&] { testing::AgeFiles(Output("Kits\\Clap Wide.wav")); }},
        {"a tagged loop deleted",
         [&] { fs::remove(platform::ToNativePath(Output("Loops\\Drums\\Beat 02 [90].wav"))); }},
        {"a loop changed",
         [&] { temp.WriteFile("Kitvane Demo Library/Samples/Loops/Texture.wav", "not a loop"); }},
        {"the index truncated",
         [&] {
             fs::resize_file(platform::ToNativePath(index), fs::file_size(platform::ToNativePath(index)) / 2);
         }},
        {"an index of another version",
         [&] {
             std::string text = ReadFileBytes(index);
             text.replace(0, text.find('\n'), "kitvane-index 0");
             temp.WriteFile("Out/Kitvane Demo/.kitvane-index", text);
         }},
        {"no index", [&] { fs::remove(platform::ToNativePath(index)); }},
        {"each kit in a folder of its own", [] {}, "--kit-folder"},
        {"options changed, the kits back in their shared folders", [] {}, "--kit-volume 75 --release long",
         "Keygroups\\Bass\\Gravel.xpm"},
        {"the kit volume changed", [] {}, "--kit-volume 90", "Kits\\Basic Kit.xpm"},
        {"templates changed",
         [&] {
             temp.WriteFile("Templates/drum.xpm", ReadFileBytes(templates + "\\drum.xpm") + "<!-- edited -->\n");
             temp.WriteFile("Templates/keygroup.xpm", ReadFileBytes(templates + "\\keygroup.xpm") + "<!-- -->\n");
         },
         "--templates " + Quoted(platform::ToNativePath(templates)), "Keygroups\\Keys\\Soft Piano.xpm"},
        {"a kit's block template changed",
         [&] {
             temp.WriteFile("Templates/drumloop.xpm", ReadFileBytes(templates + "\\drumloop.xpm") + "\n");
         },
         "--templates " + Quoted(platform::ToNativePath(templates)), "One Shots\\Stabs\\Stabs.xpm"},
        {"a kit's sample longer", [&] { lengthen("Samples/Drums/Snare/Snare Crisp.wav"); }, "",
         "Kits\\Basic Kit.xpm"},
        {"a one-shot longer", [&] { lengthen("Samples/One Shots/Stabs/Stab Cobalt.wav"); }, "",
         "One Shots\\Stabs\\Stabs.xpm"},
        {"an instrument's sample longer",
         [&] { lengthen("Samples/Instruments/Keys/Soft Piano Samples/Soft Piano E2.wav"); }, "",
         "Keygroups\\Keys\\Soft Piano.xpm"},
        {"a one-shot renamed", [&] { rename("Samples/One Shots/Stabs/Stab Dusk.wav", "Stab Ember.wav"); }, "",
         "One Shots\\Stabs\\Stabs.xpm"},
        {"an instrument's sample renamed",
         [&] { rename("Samples/Instruments/Bass/Duo Basses/Gravel G1.wav", "Gravel A1.wav"); }, "",
         "Keygroups\\Bass\\Gravel.xpm"},
        {"a sample removed from the library",
         [&] { fs::remove(platform::ToNativePath(Library("Samples\\Drums\\Tom\\Tom Low.wav"))); }},
        {"a group removed from the library",
         [&] { fs::remove(platform::ToNativePath(Library("Groups\\Vintage\\Velocity Kit.mxgrp"))); }},
        {"an instrument removed from the library",
         [&] { fs::remove_all(platform::ToNativePath(Library("Samples\\Instruments\\Bass\\Sub Bass"))); }},
    };
    for (const Change& change : changes) {
        const std::string programBefore =
            change.changedProgram.empty() ? "" : ReadFileBytes(Output(change.changedProgram));
        change.make();
        EXPECT_EQ(RerunDifferences(change.options), std::vector<std::string>{}) << change.what;
        EXPECT_TRUE(ParseIndex(ReadFileBytes(index)).has_value()) << change.what;
        if (!change.changedProgram.empty()) {
            EXPECT_NE(ReadFileBytes(Output(change.changedProgram)), programBefore) << change.what;
        }
    }
    // What the library no longer holds went with it, folders and all; no folder is left empty.
    for (const auto& entry : fs::recursive_directory_iterator(platform::ToNativePath(Root())))
        EXPECT_FALSE(entry.is_directory() && fs::is_empty(entry.path())) << entry.path();
    EXPECT_FALSE(platform::PathExists(Output("Kits\\Tom Low.wav")));
    EXPECT_FALSE(platform::PathExists(Output("Vintage\\[Previews]")));
    EXPECT_FALSE(platform::PathExists(Output("Keygroups\\Bass\\Sub_C1.wav")));
    EXPECT_FALSE(platform::PathExists(Output("Keygroups\\Bass\\Sub Bass.xpm")));
}

// A sample changed twice within the tick of the clock that the run between the two changes read it in:
// the second change keeps the size and time the index holds, yet the rerun copies it.
TEST_F(RerunOfDemo, ASampleChangedWithinTheSecondOfTheRunBeforeIsComparedAgain) {
    testing::AgeFiles(library);
    Convert();
    const std::string kick = Library("Samples\\Drums\\Kick\\Kick Round.wav");
    std::string changed = ReadFileBytes(kick);
    changed[100] ^= 0x5A;
    temp.WriteFile("Kitvane Demo Library/Samples/Drums/Kick/Kick Round.wav", changed);
    EXPECT_EQ(RerunDifferences(), std::vector<std::string>{});
    RewriteKeepingSizeAndTime(kick);
    EXPECT_EQ(RerunDifferences(), std::vector<std::string>{});
    EXPECT_EQ(ReadFileBytes(Output("Kits\\Kick Round.wav")), ReadFileBytes(kick));
}

// A settled sample rewritten with its old size and time is what a quick check can't see; --full-check
// compares every file and copies it.
TEST_F(RerunOfDemo, AFullCheckCatchesASampleRewrittenWithItsSizeAndTime) {
    testing::AgeFiles(library);
    Convert();
    const std::string snare = Library("Samples\\Drums\\Snare\\Snare Crisp.wav");
    const std::string before = ReadFileBytes(snare);
    RewriteKeepingSizeAndTime(snare);
    EXPECT_EQ(RerunDifferences(), std::vector<std::string>{"differs: Kits/Snare Crisp.wav"});
    EXPECT_EQ(ReadFileBytes(Output("Kits\\Snare Crisp.wav")), before);
    EXPECT_EQ(RerunDifferences("--full-check"), std::vector<std::string>{});
    EXPECT_EQ(ReadFileBytes(Output("Kits\\Snare Crisp.wav")), ReadFileBytes(snare));
}

TEST_F(ConvertDemo, ShowPrintsWhatTheWindowShowsForARow) {
    const std::string lib = Quoted(platform::ToNativePath(library));
    const std::string kitRows =
        "VEL:[20,50,90,120] Snare Layer V[..].wav\nVEL:[40,110,,] Kick Layer V[..].wav\n"
        "Samples/Drums/Perc/Cowbell.wav\n";
    EXPECT_EQ(RunCli(temp, "show " + lib + " --kit 3").out,
              kitRows + "status: " + platform::ForDisplay(library + "\\Groups\\Vintage\\Velocity Kit.mxgrp") +
                  "\n");
    EXPECT_EQ(RunCli(temp, "show " + lib + " --kit 3 --wave 1").out,
              kitRows + "status: Velocities: 40 (0-40), 110 (41-127)  Samples/Drums/Kick/Kick Layer V[..].wav\n");
    const std::string keygroupRows =
        "Soft Piano C2.wav  (#49, Range: B-3 - D2)\nSoft Piano E2.wav  (#53, Range: D#2 - F#2)\n"
        "Soft Piano G#2.wav  (#57, Range: G2 - A#2)\nVEL [2] Soft Piano C3 soft.wav  (#61, Range: B2 - F#3)\n"
        "Soft Piano C4.wav  (#73, Range: G3 - F#8)\n";
    EXPECT_EQ(RunCli(temp, "show " + lib + " --instrument 3").out,
              keygroupRows + "status: Keys/Soft Piano/ [5 wavs]\n");
    EXPECT_EQ(RunCli(temp, "show " + lib + " --instrument 3 --wave 3").out,
              keygroupRows + "status: [2 layers] " +
                  platform::ForDisplay("Keys\\Soft Piano Samples\\Soft Piano C3 soft.wav") +
                  " [Root: C3 (#61), Range: B2 - F#3] Velocities: 0-64, 65-127\n");
    // One of two instruments that share a folder, its C1 in four layers.
    EXPECT_EQ(RunCli(temp, "show " + lib + " --instrument 1").out,
              "VEL [4] Velvet V1 C1.wav  (#37, Range: B-3 - F#1)\nVelvet C2.wav  (#49, Range: G1 - F#8)\n"
              "status: Bass/Velvet/ [2 wavs]\n");
    EXPECT_EQ(RunCli(temp, "show " + lib + " --kit 1 --instrument 1").status, 1);
}

// Names beyond ASCII reach the command line, and from it the file system, unchanged (on Windows as
// UTF-16 arguments).
TEST(ConvertCommand, ConvertsALibraryUnderANonAsciiPath) {
    TempFolder temp;
    const std::string library = temp.PathOf("Bibliothèque Été\\Démo Ünïcødé Library");
    ASSERT_EQ(RunCli(temp, "make-demo " + Quoted(platform::ToNativePath(library))).status, 0);
    const CliRun run = RunCli(temp, "convert " + Quoted(platform::ToNativePath(library)) + " " +
                                        Quoted(platform::ToNativePath(temp.PathOf("Sortie"))));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string root = temp.PathOf("Sortie\\Démo Ünïcødé");
    EXPECT_NE(ReadFileBytes(root + "\\Kits\\Basic Kit.xpm").find("<Program"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(root + "\\Kits\\Kick Round.wav"),
              ReadFileBytes(library + "\\Samples\\Drums\\Kick\\Kick Round.wav"));
}

TEST(ConvertCommand, ExitStatusesOfRefusedAndBrokenRuns) {
    TempFolder temp;
    temp.MakeFolder("NotALibrary");
    const CliRun refused =
        RunCli(temp, "convert " + Quoted(platform::ToNativePath(temp.PathOf("NotALibrary"))) + " " +
                         Quoted(platform::ToNativePath(temp.PathOf("Out"))));
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("NotALibrary is not a library (it holds no Groups or Kits folder)"),
              std::string::npos);
    EXPECT_EQ(refused.out, "");

    temp.WriteFile("Lib/Groups/Kit.mxgrp");
    temp.MakeFolder("NoTemplates");
    const CliRun ended =
        RunCli(temp, "convert " + Quoted(platform::ToNativePath(temp.PathOf("Lib"))) + " " +
                         Quoted(platform::ToNativePath(temp.PathOf("Out"))) + " --templates " +
                         Quoted(platform::ToNativePath(temp.PathOf("NoTemplates"))));
    EXPECT_EQ(ended.status, 3);
    EXPECT_EQ(ended.err,
              "Can't find the drum.xpm - it should be where this app exe is!\n"
              "Can't find the keygroup.xpm - it should be where this app exe is!\n");
    EXPECT_EQ(ended.out, "****Keygroups****\n");

    EXPECT_EQ(RunCli(temp, "convert --kit-volume 85 a b").status, 1);
}

// The largest scale, 2.0 TiB, against the real free space of the test's disk.
TEST(MakeDemoCommand, RefusesAScaleTooBigForTheDiskBeforeWritingAnything) {
    TempFolder temp;
    if (platform::FreeSpaceAt(temp.Path()).value_or(0) > (std::uint64_t{2} << 40))
        GTEST_SKIP() << "this disk would hold the largest demo library";
    const std::string demo = temp.PathOf("Huge Demo");
    const CliRun run = RunCli(temp, "make-demo " + Quoted(platform::ToNativePath(demo)) + " --scale 1000");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("the demo library at scale 1000 takes 2.0 TiB, more than the "), std::string::npos)
        << run.err;
    EXPECT_FALSE(platform::StatusOf(demo).exists);
}

}  // namespace
}  // namespace kitvane
