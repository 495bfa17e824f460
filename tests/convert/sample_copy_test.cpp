#include "convert/sample_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "cli/demo_preview.h"
#include "convert/rerun_index.h"
#include "library/enumeration.h"
#include "platform/file_system.h"
#include "riff/wave_parser.h"
#include "tests/support/recording_report.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_folder.h"
#include "text/path_operations.h"

namespace kitvane {

void PrintTo(const PlacedSample& sample, std::ostream* out) {
    *out << sample.fileName << ", " << sample.frames << " frames, format " << sample.format.tag << "/"
         << sample.format.channels << "/" << sample.format.sampleRate << "/" << sample.format.bitsPerSample
         << (sample.passedOver ? ", passed over" : "");
}

namespace {

using testing::ReadFileBytes;
using testing::RecordingReport;
using testing::TempFolder;

// A 16-bit stereo file of the given number of frames.
std::string WaveOfFrames(std::size_t frames) {
    return testing::PcmWave(std::string(4 * frames, '\0'));
}

class SampleCopyTest : public ::testing::Test {
protected:
    SampleCopyTest() : library(root.MakeFolder("Lib")), programFolder(root.MakeFolder("Out\\Kits") + "\\") {}

    std::string Copy(const std::string& reference) {
        if (reference.empty())  // an empty slot leaves the layer as it was
            return {};
        // The library as a run's walk finds it when the copy is asked for.
        const ProgramSample copied =
            CopyReferencedSample(WalkLibrary(library, ""), reference, programFolder, copies, "Kit");
        copies.WaitForAll();
        sampleName = copied.sampleName;
        frameCount = copied.frameCount;
        passedOver = copied.passedOver;
        return copied.fileName;
    }

    TempFolder root;
    std::string library;
    std::string programFolder;
    SampleCopies copies;
    std::string sampleName = "untouched";
    std::string frameCount = "untouched";
    std::optional<PassedOverReason> passedOver;
};

TEST_F(SampleCopyTest, CopiesTheSampleAndMeasuresIt) {
    const std::string wave = WaveOfFrames(1234);
    root.WriteFile("Lib\\Samples\\Drums\\Kick\\Kick 1.wav", wave);
    EXPECT_EQ(Copy("Samples/Drums/Kick/Kick 1.wav"), "Kick 1.wav");
    EXPECT_EQ(sampleName, "Kick 1");
    EXPECT_EQ(frameCount, "1234");
    EXPECT_EQ(ReadFileBytes(programFolder + "Kick 1.wav"), wave);
}

TEST_F(SampleCopyTest, UsesABackslashReferenceAsItStands) {
    root.WriteFile("Lib\\Samples\\Snare.B.wav", WaveOfFrames(10));
    EXPECT_EQ(Copy("Samples\\Snare.B.wav"), "Snare.B.wav");
    EXPECT_EQ(sampleName, "Snare.B");
    EXPECT_EQ(frameCount, "10");
    EXPECT_TRUE(platform::StatusOf(programFolder + "Snare.B.wav").exists);
}

TEST_F(SampleCopyTest, EmptyReferenceLeavesTheOutputsAsTheyWere) {
    EXPECT_EQ(Copy(""), "");
    EXPECT_EQ(sampleName, "untouched");
    EXPECT_EQ(frameCount, "untouched");
    EXPECT_TRUE(platform::ListDirectory(programFolder).empty());
}

TEST_F(SampleCopyTest, MissingOrUnreadableSamplesAreNamedWithNoFrames) {
    EXPECT_EQ(Copy("Samples/Missing Kick"), "Missing Kick");
    EXPECT_EQ(sampleName, "Missing Kick");
    EXPECT_EQ(frameCount, "0");
    EXPECT_TRUE(platform::ListDirectory(programFolder).empty());

    root.WriteFile("Lib\\Samples\\Noise.wav", "not a wave");
    EXPECT_EQ(Copy("Samples/Noise.wav"), "Noise.wav");
    EXPECT_EQ(frameCount, "0");
    EXPECT_EQ(ReadFileBytes(programFolder + "Noise.wav"), "not a wave");
}

// The player opens "<sample name>.wav": a copy takes the lower-case extension, whatever the library's.
TEST_F(SampleCopyTest, AWavFileOfAnyCaseIsCopiedWithALowerCaseExtension) {
    root.WriteFile("Lib\\Samples\\Drums\\Crash Dusk.WAV", WaveOfFrames(5));
    root.WriteFile("Lib\\Samples\\Drums\\OpenHH Ember.Wav", WaveOfFrames(6));
    EXPECT_EQ(Copy("Samples/Drums/Crash Dusk.WAV"), "Crash Dusk.wav");
    EXPECT_EQ(sampleName, "Crash Dusk");
    EXPECT_EQ(Copy("Samples/Drums/OpenHH Ember.Wav"), "OpenHH Ember.wav");
    EXPECT_EQ(frameCount, "6");
    EXPECT_EQ(Copy("Samples/Drums/Missing.WAV"), "Missing.wav");
    std::vector<std::string> names;
    for (const auto& entry : platform::ListDirectory(programFolder))
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Crash Dusk.wav", "OpenHH Ember.wav"}));
}

// Libraries are made where case is ignored: a reference whose folder differs in case from the disk
// finds its sample all the same.
TEST_F(SampleCopyTest, AReferenceInAnotherCaseFindsItsSample) {
    root.WriteFile("Lib\\Samples\\Drums\\Hihat\\ClosedHH Ember.wav", WaveOfFrames(7));
    EXPECT_EQ(Copy("Samples/Drums/HiHat/ClosedHH Ember.wav"), "ClosedHH Ember.wav");
    EXPECT_EQ(frameCount, "7");
    EXPECT_EQ(passedOver, std::nullopt);
    EXPECT_EQ(ReadFileBytes(programFolder + "ClosedHH Ember.wav"), WaveOfFrames(7));
}

TEST_F(SampleCopyTest, SaysWhyASampleWasPassedOver) {
    root.WriteFile("Lib\\Samples\\Kick.wav", WaveOfFrames(3));
    const std::pair<const char*, std::optional<PassedOverReason>> cases[] = {
        {"Samples/Kick.wav", std::nullopt},
        {"Samples/Snare.wav", PassedOverReason::NotFound},
        {"../Outside/Kick.wav", PassedOverReason::OutsideLibrary},
        {"/Users/Shared/Kick.wav", PassedOverReason::OutsideLibrary},
    };
    for (const auto& [reference, reason] : cases) {
        Copy(reference);
        EXPECT_EQ(passedOver, reason) << reference;
    }
}

// Two kits whose kicks share a file name: each program names its own kick, measured at the source, and
// the second run of both finds them again without copying anything.
TEST_F(SampleCopyTest, ADifferentSoundOfTheSameNameGetsTheNextFreeName) {
    root.WriteFile("Lib\\Samples\\A\\Kick.wav", WaveOfFrames(100));
    root.WriteFile("Lib\\Samples\\B\\Kick.wav", WaveOfFrames(200));
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(Copy("Samples/A/Kick.wav"), "Kick.wav") << run;
        EXPECT_EQ(Copy("Samples/B/Kick.wav"), "Kick (2).wav") << run;
        EXPECT_EQ(sampleName, "Kick (2)");
        EXPECT_EQ(frameCount, "200");
    }
    EXPECT_EQ(ReadFileBytes(programFolder + "Kick.wav"), WaveOfFrames(100));
    EXPECT_EQ(ReadFileBytes(programFolder + "Kick (2).wav"), WaveOfFrames(200));
    EXPECT_EQ(platform::ListDirectory(programFolder).size(), 2u);
}

TEST(PlaceSampleTest, TakesTheFirstNameThatIsFreeOrHoldsTheSameBytes) {
    const std::string sound = "RIFF kick";
    std::string longSound(200000, 'k');
    std::string longVariant = longSound;
    longVariant[150000] = 's';  // differs only beyond the first block that is compared
    const struct {
        const char* what;
        std::string fileName;
        std::string source;
        std::vector<std::pair<std::string, std::string>> present;  // files in the folder before
        std::string taken;
    } cases[] = {
        {"free name", "Kick.wav", sound, {}, "Kick.wav"},
        {"same bytes already there", "Kick.wav", sound, {{"Kick.wav", sound}}, "Kick.wav"},
        {"other sound", "Kick.wav", sound, {{"Kick.wav", "RIFF snare!"}}, "Kick (2).wav"},
        {"other sound of the same size", "Kick.wav", sound, {{"Kick.wav", "RIFF kicK"}}, "Kick (2).wav"},
        {"other sound, differing late", "Kick.wav", longSound, {{"Kick.wav", longVariant}}, "Kick (2).wav"},
        {"same bytes under the second name",
         "Kick.wav",
         sound,
         {{"Kick.wav", "other"}, {"Kick (2).wav", sound}},
         "Kick (2).wav"},
        {"first two names hold other sounds",
         "Kick.wav",
         sound,
         {{"Kick.wav", "other"}, {"Kick (2).wav", "another"}},
         "Kick (3).wav"},
        {"a folder under the name", "Kick.wav", sound, {{"Kick.wav\\inside", ""}}, "Kick (2).wav"},
        {"no extension", "Kick", sound, {{"Kick", "other"}}, "Kick (2)"},
        {"dots in the stem", "Kick.B.wav", sound, {{"Kick.B.wav", "other"}}, "Kick.B (2).wav"},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        const std::string source = temp.WriteFile("Lib\\" + c.fileName, c.source);
        const std::string folder = temp.MakeFolder("Out") + "\\";
        for (const auto& [name, bytes] : c.present)
            temp.WriteFile("Out\\" + name, bytes);

        SampleCopies copies;
        EXPECT_EQ(PlaceSample(source, folder, c.fileName, copies, {}).fileName, c.taken) << c.what;
        copies.WaitForAll();
        EXPECT_EQ(ReadFileBytes(folder + c.taken), c.source) << c.what;
        for (const auto& [name, bytes] : c.present)
            EXPECT_EQ(ReadFileBytes(folder + name), bytes) << c.what << ": " << name;
        const bool copied = std::none_of(c.present.begin(), c.present.end(),
                                         [&](const auto& file) { return file.first == c.taken; });
        EXPECT_EQ(platform::ListDirectory(folder).size(), c.present.size() + (copied ? 1 : 0)) << c.what;
    }
}

TEST(PlaceSampleTest, ASourceThatCannotBeReadKeepsItsNameAndCopiesNothing) {
    TempFolder temp;
    const std::string folder = temp.MakeFolder("Out") + "\\";
    temp.WriteFile("Out\\Kick.wav", "other");
    temp.MakeFolder("Lib\\Folder.wav");
    SampleCopies copies;
    for (const char* source : {"Lib\\Missing.wav", "Lib\\Folder.wav"}) {
        const std::string fileName = FileNameOfPath(source);
        EXPECT_EQ(PlaceSample(temp.PathOf(source), folder, fileName, copies, {}).fileName, fileName);
    }
    EXPECT_EQ(PlaceSample(temp.PathOf("Lib\\Kick.wav"), folder, "Kick.wav", copies, {}).fileName, "Kick.wav");
    copies.WaitForAll();
    EXPECT_EQ(platform::ListDirectory(folder).size(), 1u);
    EXPECT_EQ(ReadFileBytes(folder + "Kick.wav"), "other");
}

// Samples are placed while the copies of earlier ones may still be under way (a large copy goes first,
// so that the later ones wait behind it): whatever the timing, every name holds the sound placed under it.
TEST(PlaceSampleTest, SamplesPlacedBeforeEarlierCopiesAreMadeKeepTheirOwnSounds) {
    TempFolder temp;
    const std::string folder = temp.MakeFolder("Out") + "\\";
    const std::string large(16 << 20, 'l');
    const std::string kick = "RIFF kick";
    const std::string snare = "RIFF snare";
    const struct {
        std::string source;
        std::string bytes;
        std::string fileName;
        std::string taken;  // empty: the file system decides (kick.wav and Kick.wav are one file on Windows)
    } samples[] = {
        {"Lib\\Large\\Pad.wav", large, "Pad.wav", "Pad.wav"},
        {"Lib\\A\\Kick.wav", kick, "Kick.wav", "Kick.wav"},
        {"Lib\\B\\Kick.wav", snare, "Kick.wav", "Kick (2).wav"},  // another sound of the name
        {"Lib\\A\\Kick.wav", kick, "Kick.wav", "Kick.wav"},       // the same file again
        {"Lib\\C\\Kick.wav", kick, "Kick.wav", "Kick.wav"},       // another file of the same bytes
        {"Lib\\D\\Kick.wav", snare, "Kick.wav", "Kick (2).wav"},  // the second name's bytes
        {"Lib\\E\\kick.wav", "RIFF clap", "kick.wav", ""},        // a name that differs in case
    };
    for (const auto& sample : samples)
        temp.WriteFile(sample.source, sample.bytes);

    SampleCopies copies;
    std::vector<std::string> taken;
    for (const auto& sample : samples)
        taken.push_back(PlaceSample(temp.PathOf(sample.source), folder, sample.fileName, copies, {}).fileName);
    copies.WaitForAll();

    for (std::size_t i = 0; i < std::size(samples); ++i) {
        if (!samples[i].taken.empty()) {
            EXPECT_EQ(taken[i], samples[i].taken) << samples[i].source;
        }
        EXPECT_EQ(ReadFileBytes(folder + taken[i]), samples[i].bytes) << samples[i].source;
    }
    EXPECT_EQ(platform::ListDirectory(folder).size(), 4u);
}

// A rerun: the copy that an earlier run made carries its source's time, so a copy with the source's size,
// time and first block is taken without reading it further; anything else is compared byte by byte, and
// a sound that differs from the copy goes to the next name.
TEST(PlaceSampleTest, ARerunKnowsItsCopyBySizeTimeAndFirstBlockAndComparesAnythingElse) {
    const std::string sound(200000, 'k');
    const auto changedAt = [&](std::size_t at) {
        std::string changed = sound;
        changed[at] = 's';
        return changed;
    };
    const struct {
        const char* what;
        bool changeSource;     // else the copy is changed
        std::string bytes;     // the changed file's new bytes; empty: left as it is
        bool keepTime;         // the copy keeps the source's time after its change
        std::string taken;
    } cases[] = {
        {"nothing changed", false, "", true, "Kick.wav"},
        {"only the copy's time differs", false, sound, false, "Kick.wav"},
        {"only the copy's size differs", false, sound + "k", true, "Kick (2).wav"},
        {"the copy's first block differs", false, changedAt(10), true, "Kick (2).wav"},
        {"the copy differs beyond its first block, size and time kept", false, changedAt(150000), true,
         "Kick.wav"},
        {"the sample changed in place, same size", true, changedAt(150000), false, "Kick (2).wav"},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        const std::string source = temp.WriteFile("Lib\\Kick.wav", sound);
        testing::AgeFiles(source);
        const std::string folder = temp.MakeFolder("Out") + "\\";
        {
            SampleCopies copies;
            ASSERT_EQ(PlaceSample(source, folder, "Kick.wav", copies, {}).fileName, "Kick.wav");
        }
        const std::string changed = c.changeSource ? source : folder + "Kick.wav";
        if (!c.bytes.empty())
            temp.WriteFile(changed.substr(temp.Path().size() + 1), c.bytes);
        if (c.keepTime)
            testing::SetModifiedTimeLike(folder + "Kick.wav", source);

        SampleCopies copies;
        EXPECT_EQ(PlaceSample(source, folder, "Kick.wav", copies, {}).fileName, c.taken) << c.what;
        copies.WaitForAll();
        if (c.taken != "Kick.wav") {
            EXPECT_EQ(ReadFileBytes(folder + c.taken), ReadFileBytes(source)) << c.what;
        }
    }
}

// What a run measured of a sample comes back from the rerun index unchanged when the index vouches for
// its copy: a rerun that trusts the index fills programs as one that measures again. The source is then
// rewritten with another format but its size and time, which only a full check measures.
TEST(PlaceSampleTest, ARerunTakesTheFramesAndFormatOfACopyFromTheIndex) {
    using testing::AlignedFormatContent;
    using testing::Chunk;
    using testing::Le16;
    using testing::Le32;
    using testing::RiffFile;
    const std::string frames(4800, '\x11');
    // An extensible format whose extension names 32-bit floats (tag 3), the rest of its GUID left out.
    const std::string extensible = AlignedFormatContent(2, 96000, 32, 8, 0xFFFE) + Le16(22) + Le16(32) +
                                   Le32(3) + Le16(3) + std::string(14, '\0');
    const struct {
        const char* what;
        std::string bytes;
        PlacedSample measured;
    } cases[] = {
        {"16-bit stereo", testing::PcmWave(frames), {"Kick.wav", 1200, {1, 2, 44100, 16}, std::nullopt}},
        {"24-bit mono", RiffFile(Chunk("fmt ", testing::FormatContent(1, 48000, 24)) + Chunk("data", frames)),
         {"Kick.wav", 1600, {1, 1, 48000, 24}, std::nullopt}},
        {"extensible floats", RiffFile(Chunk("fmt ", extensible) + Chunk("data", frames)),
         {"Kick.wav", 600, {3, 2, 96000, 32}, std::nullopt}},
        {"not a WAV file", "OggS" + frames, {"Kick.wav", 0, {}, std::nullopt}},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        const std::string source = temp.WriteFile("Lib\\Kick.wav", c.bytes);
        testing::AgeFiles(source);
        const std::string root = temp.MakeFolder("Out");
        const std::string folder = temp.MakeFolder("Out\\Kits") + "\\";
        const auto place = [&](bool fullCheck) {
            RerunIndex index(root, fullCheck);
            PlacedSample placed;
            {
                SampleCopies copies(&index);
                placed = PlaceSample(source, folder, "Kick.wav", copies, {});
            }
            index.Finish();
            return placed;
        };
        EXPECT_EQ(place(false), c.measured) << c.what;
        std::string rewritten = c.bytes;
        rewritten[24] ^= 1;  // the low byte of a "fmt " chunk's rate
        temp.WriteFile("Lib\\Kick.wav", rewritten);
        testing::SetModifiedTimeLike(source, folder + "Kick.wav");  // the copy carries the source's time
        EXPECT_EQ(place(false), c.measured) << c.what;
        PlacedSample remeasured = c.measured;
        remeasured.format.sampleRate ^= c.measured.format.sampleRate == 0 ? 0 : 1;
        EXPECT_EQ(place(true), remeasured) << c.what;
    }
}

TEST_F(SampleCopyTest, ReferencesLeavingTheLibraryAreNeitherReadNorCopied) {
    const std::string outside = root.WriteFile("Secret\\Secret.wav", WaveOfFrames(77));
    std::string absolute = outside;
    std::replace(absolute.begin(), absolute.end(), '\\', '/');
    for (const std::string& reference : {std::string("../Secret/Secret.wav"), absolute}) {
        sampleName = frameCount = "untouched";
        EXPECT_EQ(Copy(reference), "Secret.wav") << reference;
        EXPECT_EQ(sampleName, "Secret");
        EXPECT_EQ(frameCount, "0");
        EXPECT_TRUE(platform::ListDirectory(programFolder).empty()) << reference;
    }
}

class PlacePreviewTest : public ::testing::Test {
protected:
    void Place() { PlacePreview(source, wave, copy, ui); }

    TempFolder root;
    std::string source = root.PathOf("Lib\\Groups\\.previews\\Kit 1.mxgrp.ogg");
    std::string wave = root.PathOf("Out\\Kits\\[Previews]\\Kit 1.xpm.wav");
    std::string copy = root.PathOf("Out\\Kits\\[Previews]\\Kit 1.xpm.ogg");
    RecordingReport ui;
};

TEST_F(PlacePreviewTest, DecodesAnOggPreviewIntoAWaveAndKeepsItOnTheNextRun) {
    root.WriteFile("Lib\\Groups\\.previews\\Kit 1.mxgrp.ogg",
                   std::string(reinterpret_cast<const char*>(cli::kDemoPreviewOgg), sizeof cli::kDemoPreviewOgg));
    Place();
    CWaveParser parser;
    EXPECT_TRUE(parser.Parse(wave)) << parser.errorText;
    EXPECT_GT(parser.frameCount, 0u);
    EXPECT_FALSE(platform::PathExists(copy));
    EXPECT_EQ(ui.TextsOf("sample"), std::vector<std::string>{"[Previews]"});

    root.WriteFile("Out\\Kits\\[Previews]\\Kit 1.xpm.wav", "kept");
    Place();
    EXPECT_EQ(ReadFileBytes(wave), "kept");
    EXPECT_FALSE(platform::PathExists(copy));
}

TEST_F(PlacePreviewTest, CopiesAPreviewThatDoesNotDecodeUnchangedWithoutReplacing) {
    root.WriteFile("Lib\\Groups\\.previews\\Kit 1.mxgrp.ogg", "first");
    Place();
    EXPECT_EQ(ReadFileBytes(copy), "first");
    EXPECT_FALSE(platform::PathExists(wave));
    EXPECT_EQ(ui.TextsOf("sample"), std::vector<std::string>{"[Previews]"});

    root.WriteFile("Lib\\Groups\\.previews\\Kit 1.mxgrp.ogg", "second");
    Place();
    EXPECT_EQ(ReadFileBytes(copy), "first");
}

TEST_F(PlacePreviewTest, DoesNothingWithoutAPreview) {
    Place();
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_FALSE(platform::StatusOf(root.PathOf("Out")).exists);
}

// A copy that fails on its own thread is reported once the copies are done, in the order asked for.
TEST(SampleCopiesTest, CopiesThatFailAreHandedOverInOrder) {
    TempFolder temp;
    const std::string source = temp.WriteFile("Lib\\Kick.wav", WaveOfFrames(2));
    const std::string nowhere = temp.PathOf("Missing folder") + "\\";
    SampleCopies copies;
    PlaceSample(source, nowhere, "Kick.wav", copies, {"Kit 1", "Samples/Kick.wav"});
    PlaceSample(source, temp.MakeFolder("Out") + "\\", "Kick.wav", copies, {"Kit 2", "Samples/Kick.wav"});
    PlaceSample(source, nowhere, "Kick 2.wav", copies, {"Kit 3", "Samples/Kick.wav"});
    PassedOverList failed;
    copies.MoveFailuresTo(failed);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(PassedOverLine(failed[0]), "Kit 1: Samples/Kick.wav not copied");
    EXPECT_EQ(PassedOverLine(failed[1]), "Kit 3: Samples/Kick.wav not copied");
    copies.MoveFailuresTo(failed);
    EXPECT_EQ(failed.size(), 2u);
}

}  // namespace
}  // namespace kitvane
