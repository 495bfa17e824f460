/*
 * Checks how OrderInstrumentSamples turns one instrument's found samples into keygroups. Samples
 * are sorted by root note, samples sharing a root fold into layers of the first, and the keyboard
 * is divided between neighbouring roots. Keygroup flattens the entry's parallel SamplePaths,
 * RootNotes, LowNotes, HighNotes and Layers vectors into comparable rows. Each case is ordered
 * twice, to show that ordering an already ordered entry changes nothing.
 */
#include "naming/instrument_ordering.h"

#include <gtest/gtest.h>

namespace kitvane {
namespace {

// One sample after ordering: its path, root, range and layers.
struct Keygroup {
    std::string path;
    unsigned root, low, high;
    std::vector<std::string> layers;
    bool operator==(const Keygroup&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Keygroup& k) {
    out << k.path << " root " << k.root << " " << k.low << "-" << k.high << " layers";
    for (const auto& layer : k.layers)
        out << " [" << layer << "]";
    return out;
}

// Reads the parallel vectors by index, so each must hold SampleCount entries.
std::vector<Keygroup> KeygroupsOf(const InstrumentEntry& entry) {
    std::vector<Keygroup> keygroups;
    for (std::size_t i = 0; i < entry.SampleCount(); ++i) {
        keygroups.push_back({entry.SamplePaths[i], entry.RootNotes[i], entry.LowNotes[i], entry.HighNotes[i],
                             entry.Layers[i]});
    }
    return keygroups;
}

std::vector<InstrumentEntry> InstrumentOf(const std::vector<std::string>& samplePaths) {
    InstrumentEntry entry;
    entry.Name = "Piano";
    for (const auto& path : samplePaths)
        entry.AddSample(path);
    return {entry};
}

TEST(OrderInstrumentSamples, SortsFoldsAndSplitsTheKeyboard) {
    // what names the case in failure messages. found is the order AddSample saw the samples in,
    // and expected is the keygroups after ordering.
    struct Case {
        const char* what;
        std::vector<std::string> found;
        std::vector<Keygroup> expected;
    };
    // In the first case the roots are 37 for C1, 43 for F#1 and 49 for C2. Each high note is the
    // integer midpoint of two neighbouring roots: (37+43)/2 = 40 and (43+49)/2 = 46. The next
    // range starts one above that, the first range starts at 0 and the last ends at 127. Roots 60
    // and 61 split as 0-60 and 61-127.
    const Case cases[] = {
        {"notes in any order",
         {"Bass\\Bass C2.wav", "Bass\\Bass C1.wav", "Bass\\Bass F#1.wav"},
         {{"Bass\\Bass C1.wav", 37, 0, 40, {}},
          {"Bass\\Bass F#1.wav", 43, 41, 46, {}},
          {"Bass\\Bass C2.wav", 49, 47, 127, {}}}},
        {"equal roots become layers of the first, in the order found",
         {"Pno C3 a.wav", "Pno E3.wav", "Pno C3 b.wav", "Pno C3 c.wav"},
         {{"Pno C3 a.wav", 61, 0, 63, {"Pno C3 b.wav", "Pno C3 c.wav"}}, {"Pno E3.wav", 65, 64, 127, {}}}},
        {"no notes at all",
         {"Pad.wav", "Pad soft.wav", "Pad hard.wav"},
         {{"Pad.wav", 0, 0, 127, {"Pad soft.wav", "Pad hard.wav"}}}},
        {"a sample without a note sorts first and draws no boundary",
         {"Pad C4.wav", "Pad C3.wav", "Pad.wav"},
         {{"Pad.wav", 0, 0, 0, {}}, {"Pad C3.wav", 61, 61, 67, {}}, {"Pad C4.wav", 73, 68, 127, {}}}},
        {"a single sample", {"Bell G5.wav"}, {{"Bell G5.wav", 92, 0, 127, {}}}},
        {"roots above 127 keep the last high note at 127",
         {"Choir C10.wav", "Choir C9.wav"},
         {{"Choir C9.wav", 133, 0, 139, {}}, {"Choir C10.wav", 145, 140, 127, {}}}},
        {"velocity markers order a note's layers as numbers, softest first",
         {"Tine Keys V10 A0.wav", "Tine Keys V1 A0.wav", "Tine Keys V2 A0.wav", "Tine Keys V12 A0.wav",
          "Tine Keys V3 A0.wav"},
         {{"Tine Keys V1 A0.wav", 34, 0, 127,
           {"Tine Keys V2 A0.wav", "Tine Keys V3 A0.wav", "Tine Keys V10 A0.wav", "Tine Keys V12 A0.wav"}}}},
        {"dynamic words after the note order its layers",
         {"Piano C3 ff.wav", "Piano C3 hard.wav", "Piano C3 mp.wav", "Piano C3_pp.wav", "Piano C3 soft.wav"},
         {{"Piano C3_pp.wav", 61, 0, 127,
           {"Piano C3 soft.wav", "Piano C3 mp.wav", "Piano C3 ff.wav", "Piano C3 hard.wav"}}}},
        {"markers 0 and above 127 count as 127",
         {"Tine Keys V0 A0.wav", "Tine Keys V200 A0.wav", "Tine Keys V40 A0.wav"},
         {{"Tine Keys V40 A0.wav", 34, 0, 127, {"Tine Keys V0 A0.wav", "Tine Keys V200 A0.wav"}}}},
        {"a marker among dynamic words keeps the note in the order found",
         {"Piano C3 ff.wav", "Piano C3 V2.wav", "Piano C3 pp.wav"},
         {{"Piano C3 ff.wav", 61, 0, 127, {"Piano C3 V2.wav", "Piano C3 pp.wav"}}}},
        {"a layer that says nothing keeps the note in the order found",
         {"Piano C3 hard.wav", "Piano C3 soft.wav", "Piano C3 x.wav"},
         {{"Piano C3 hard.wav", 61, 0, 127, {"Piano C3 soft.wav", "Piano C3 x.wav"}}}},
        {"neighbouring roots",
         {"Key 61.wav", "Key 60.wav"},
         {{"Key 60.wav", 60, 0, 60, {}}, {"Key 61.wav", 61, 61, 127, {}}}},
    };
    // A noteless sample takes 0 to 0, and the first noted root then starts its own range at 61.
    // Roots above 127 are not clamped, so the last range runs from 140 to 127. Layers are sorted
    // softest first only when every sample of the note has a marker, or every one has a recognised
    // word; markers 0 and above 127 count as 127. Any mix keeps the found order.
    for (const Case& c : cases) {
        auto instruments = InstrumentOf(c.found);
        OrderInstrumentSamples(instruments, 0);
        EXPECT_EQ(KeygroupsOf(instruments[0]), c.expected) << c.what;

        OrderInstrumentSamples(instruments, 0);
        EXPECT_EQ(KeygroupsOf(instruments[0]), c.expected) << c.what << ", ordered twice";
    }
}

TEST(OrderInstrumentSamples, LeavesOtherEntriesAndBadIndexesAlone) {
    auto instruments = InstrumentOf({"Pno E3.wav", "Pno C3.wav"});
    instruments.push_back(instruments[0]);
    const auto untouched = KeygroupsOf(instruments[0]);

    // Index -1 and index 2 lie outside the two entries and must be ignored. Index 1 orders only
    // the copy, putting C3 before E3.
    OrderInstrumentSamples(instruments, -1);
    OrderInstrumentSamples(instruments, 2);
    OrderInstrumentSamples(instruments, 1);
    EXPECT_EQ(KeygroupsOf(instruments[0]), untouched);
    EXPECT_EQ(instruments[1].SamplePaths, (std::vector<std::string>{"Pno C3.wav", "Pno E3.wav"}));

    instruments.push_back(InstrumentEntry{});
    // An entry without samples must be accepted and left unchanged.
    OrderInstrumentSamples(instruments, 2);  // an entry without samples
    EXPECT_EQ(instruments[2].SampleCount(), 0u);
}

}  // namespace
}  // namespace kitvane
