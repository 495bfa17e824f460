/*
 * Covers how sample paths name instruments and layers. InstrumentNameOf takes the words of the
 * file name before its note. StrengthOf reads a V-number marker or a dynamic word after the note.
 * SplitIntoInstruments divides one folder entry into separate instruments only when names collide
 * on a note. Folder builds an entry through AddSample, and NamesOf renders each result as
 * category, name and sample count.
 */
#include "naming/instrument_names.h"

#include <gtest/gtest.h>

namespace kitvane {
namespace {

// An underscore separates like a space, a word after the note is dropped, a number that is not a
// note stays in the name, and a file that is only a note has no name.
TEST(InstrumentNames, TheNameBeforeTheNoteWithoutAVelocityMarker) {
    const std::pair<const char*, const char*> cases[] = {
        {"Bass\\Gravel C1.wav", "Gravel"},
        {"Bass\\Velvet C1.wav", "Velvet"},  // "V" that starts a word is no marker
        {"Keys\\Tine Keys V12 A0.wav", "Tine Keys"},
        {"Keys\\Tine Keys A0 V3.WAV", "Tine Keys"},
        {"Bass\\Sub_C1.wav", "Sub"},
        {"Keys\\Soft Piano 2 C3 hard.wav", "Soft Piano 2"},
        {"Pads\\Glass Pad.wav", "Glass Pad"},
        {"Pads\\C3.wav", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(InstrumentNameOf(path), name) << path;
}

TEST(InstrumentNames, StrengthFromAMarkerOrADynamicWord) {
    // The test fixes only the order of dynamic-word values, so this helper checks the kind and
    // returns the bare value for comparison.
    const auto word = [](const char* path) {
        const LayerStrength strength = StrengthOf(path);
        EXPECT_EQ(strength.kind, StrengthKind::DynamicWord) << path;
        return strength.value;
    };
    EXPECT_EQ(StrengthOf("Tine Keys V12 A0.wav"), (LayerStrength{StrengthKind::Marker, 12}));
    EXPECT_EQ(StrengthOf("Piano C3 V2.wav"), (LayerStrength{StrengthKind::Marker, 2}));
    EXPECT_LT(word("Piano C3 pp.wav"), word("Piano C3 p.wav"));
    EXPECT_LT(word("Piano C3 p.wav"), word("Piano C3 mp.wav"));
    EXPECT_LT(word("Piano C3 mp.wav"), word("Piano C3 mf.wav"));
    EXPECT_LT(word("Piano C3 mf.wav"), word("Piano C3 f.wav"));
    EXPECT_LT(word("Piano C3 f.wav"), word("Piano C3_ff.wav"));
    EXPECT_LT(word("Piano C3 soft.wav"), word("Piano C3 Medium.wav"));
    EXPECT_LT(word("Piano C3 medium.wav"), word("Piano C3-Hard.wav"));
    // loud is not among the recognised words, so it gives the default strength.
    EXPECT_EQ(StrengthOf("Piano C3 loud.wav"), LayerStrength{});
    EXPECT_EQ(StrengthOf("Piano soft.wav"), LayerStrength{});  // no note: no word after it
}

InstrumentEntry Folder(const std::vector<std::string>& samples) {
    InstrumentEntry entry;
    entry.Name = "Bass";
    entry.Category = "Bass";
    for (const auto& sample : samples)
        entry.AddSample(sample);
    return entry;
}

std::vector<std::string> NamesOf(const std::vector<InstrumentEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.Category + " - " + entry.Name + " " + std::to_string(entry.SampleCount()));
    return names;
}

TEST(InstrumentNames, AFolderSplitsOnlyWhereItsInstrumentsShareANote) {
    // Gravel and Rumble share C2, and Rumble and Velvet share G2, so all three names separate.
    // Gravel V2 C2 joins Gravel, since the V2 marker is not part of the name. Every result keeps
    // the category Bass.
    const auto basses = SplitIntoInstruments(Folder({"Bass\\Gravel C1.wav", "Bass\\Gravel C2.wav",
                                                     "Bass\\Gravel V2 C2.wav", "Bass\\Rumble C2.wav",
                                                     "Bass\\Rumble G2.wav", "Bass\\Velvet G2.wav"}));
    EXPECT_EQ(NamesOf(basses), (std::vector<std::string>{"Bass - Gravel 3", "Bass - Rumble 2", "Bass - Velvet 1"}));
    EXPECT_EQ(basses[0].SamplePaths,
              (std::vector<std::string>{"Bass\\Gravel C1.wav", "Bass\\Gravel C2.wav", "Bass\\Gravel V2 C2.wav"}));

    // An ensemble whose parts lie side by side on the keyboard stays one instrument.
    const auto strings = SplitIntoInstruments(Folder({"Strings\\Contrabass C1.wav", "Strings\\Cello C2.wav",
                                                      "Strings\\Viola C3.wav", "Strings\\Violin C4.wav"}));
    // No two names share a note here, so the folder stays whole under the entry's own name.
    EXPECT_EQ(NamesOf(strings), std::vector<std::string>{"Bass - Bass 4"});
    // One instrument, and samples without notes, never split.
    EXPECT_EQ(NamesOf(SplitIntoInstruments(Folder({"Bass\\Sub C1.wav", "Bass\\Sub C1 V2.wav"}))),
              std::vector<std::string>{"Bass - Bass 2"});
    EXPECT_EQ(NamesOf(SplitIntoInstruments(Folder({"Bass\\Drone.wav", "Bass\\Hum.wav"}))),
              std::vector<std::string>{"Bass - Bass 2"});
}

}  // namespace
}  // namespace kitvane
