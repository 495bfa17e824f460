/*
 * Checks what the window shows when a main-list row is picked and then a waves-list row, in both
 * the kits view and the instruments view. The fixture writes three group files whose references
 * sit between zero bytes, and fills three instruments through AddSample. Check lists the library
 * as the main list would, calls OnGroupSelected, then OnWaveSelected with the same rows and main
 * row, and compares both results with a Selection. PadTexts builds pads directly from layer paths
 * to test the row and status texts, and how the first layer's marker decides what is masked.
 */
#include "events/selection_views.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

// Both the only waves row and the status for a group whose file holds no wave reference.
constexpr const char* kNoWaves = "There are no Waves. Kit is with Maschine internal sounds.";

// Group file bytes: each reference as a run of printable text between non-printable bytes.
std::string GroupBytes(const std::vector<std::string>& references) {
    // The header ends with a zero byte, as each reference does, so every reference is a separate
    // run.
    std::string bytes = std::string("\x01\x02head", 6) + '\0';
    for (const auto& reference : references)
        bytes += reference + '\0';
    return bytes;
}

// What one selection shows: the main-list row, then the waves list and status line after it; then a
// waves-list row (or -1) and the status line after that.
struct Selection {
    const char* what;
    // Index into the rows Check builds, so one past the library's list selects the FINISHED row.
    int mainRow;
    std::vector<std::string> wavesRows;
    // Empty when OnGroupSelected gives no status.
    std::string statusAfterMain;
    // -1 means no waves-list row is selected.
    int wavesRow;
    // The status after the waves-list selection, or the main selection's status when
    // OnWaveSelected gives none.
    std::string statusAfterWave;
};

class InspectionViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        library().LibraryPath = temp_.Path() + "\\Lib";
        library().GroupsFolder = library().LibraryPath + "\\Groups";
        // Group names are relative to GroupsFolder; the files below are written at the matching
        // places under Lib/Groups.
        library().GroupList = {"Drums\\Snares.mxgrp", "Internal.mxgrp", "Toms.mxgrp"};
        // Two Snare layers marked V24 and V110 share a pad, while the Kick has no marker and
        // stands alone.
        temp_.WriteFile("Lib/Groups/Drums/Snares.mxgrp",
                        GroupBytes({"Samples/Drums/Snare/Snare V24.wav", "Samples/Drums/Snare/Snare V110.wav",
                                    "Samples/Drums/Kick/Kick 1.wav"}));
        temp_.WriteFile("Lib/Groups/Internal.mxgrp",
                        GroupBytes({"Internal Sound Engine", "no samples here"}));
        // Five Tom layers marked V5 down to V1, one more than a pad plays.
        temp_.WriteFile("Lib/Groups/Toms.mxgrp", GroupBytes({"d/Tom V5.wav", "d/Tom V4.wav", "d/Tom V3.wav",
                                                             "d/Tom V2.wav", "d/Tom V1.wav"}));

        InstrumentEntry& piano = library().InstrumentList.emplace_back();
        piano.Name = "Grand Piano";  // no category; its samples found out of order
        for (const char* path :
             {"Grand Piano\\Grand G3.wav", "Grand Piano\\Grand C3.wav", "Grand Piano\\Grand E3.wav"}) {
            piano.AddSample(path);
        }
        InstrumentEntry& strings = library().InstrumentList.emplace_back();
        strings.Name = "Strings";
        strings.Category = "Orchestra";
        // Three samples on the same note C3 become one keygroup: the first is its sample and the
        // other two are its layers.
        for (const char* path : {"Orchestra\\Strings\\Vln C3 a.wav", "Orchestra\\Strings\\Vln C3 b.wav",
                                 "Orchestra\\Strings\\Vln C3 c.wav"}) {
            strings.AddSample(path);
        }
        InstrumentEntry& five = library().InstrumentList.emplace_back();
        five.Name = "Five";  // five layers on one note, of which a keygroup plays four
        for (const char* path : {"Five\\Five V5 C3.wav", "Five\\Five V3 C3.wav", "Five\\Five V1 C3.wav",
                                 "Five\\Five V4 C3.wav", "Five\\Five V2 C3.wav"}) {
            five.AddSample(path);
        }
    }

    LibraryModel& library() { return session_.library; }

    // Lists the library in the main list as the window does, then selects as the case says.
    void Check(const Selection& selection) {
        std::vector<std::string> mainRows;
        if (library().ShowInstruments == 1) {
            for (const auto& entry : library().InstrumentList)
                mainRows.push_back(entry.Name);
        } else {
            mainRows = library().GroupList;
        }
        mainRows.push_back("****FINISHED****");  // a row beyond the library's lists

        const SelectionShown shown = OnGroupSelected(session_, mainRows, selection.mainRow);
        EXPECT_EQ(shown.wavesRows, selection.wavesRows) << selection.what;
        EXPECT_EQ(shown.status.value_or(""), selection.statusAfterMain) << selection.what;

        const auto status = OnWaveSelected(session_, mainRows, selection.mainRow, selection.wavesRow);
        // When OnWaveSelected returns no status, the status that OnGroupSelected gave is the one
        // compared.
        EXPECT_EQ(status.value_or(shown.status.value_or("")), selection.statusAfterWave) << selection.what;
    }

    testing::TempFolder temp_;
    Session session_;
};

TEST_F(InspectionViewsTest, KitsViewListsPadsAndShowsTheirLayers) {
    const std::string groups = library().GroupsFolder;
    // Markers 24 and 110 give 0-24 and 25-127: each layer reaches up to its marker, and the last
    // reaches 127. Of the five Toms, layers 1, 2, 4 and 5 go on the pad in quarters from 0-32 to
    // 97-127, and V3 gets a row of its own. Rows past the waves list, and the FINISHED row, show
    // nothing.
    const Selection selections[] = {
        {"a pad of two layers",
         0,
         {"VEL:[24,110,,] Snare V[..].wav", "Samples/Drums/Kick/Kick 1.wav"},
         groups + "\\Drums\\Snares.mxgrp",
         0,
         "Velocities: 24 (0-24), 110 (25-127)  Samples/Drums/Snare/Snare V[..].wav"},
        {"a single-layer pad",
         0,
         {"VEL:[24,110,,] Snare V[..].wav", "Samples/Drums/Kick/Kick 1.wav"},
         groups + "\\Drums\\Snares.mxgrp",
         1,
         "Samples/Drums/Kick/Kick 1.wav"},
        {"a row beyond the pads",
         0,
         {"VEL:[24,110,,] Snare V[..].wav", "Samples/Drums/Kick/Kick 1.wav"},
         groups + "\\Drums\\Snares.mxgrp",
         2,
         ""},
        {"a group of internal sounds", 1, {kNoWaves}, groups + "\\Internal.mxgrp", 0, kNoWaves},
        {"a pad of five layers plays four",
         2,
         {"VEL:[1,2,4,5] Tom V[..].wav", "d/Tom V3.wav"},
         groups + "\\Toms.mxgrp",
         0,
         "Velocities: 1 (0-32), 2 (33-64), 4 (65-96), 5 (97-127)  d/Tom V[..].wav"},
        {"its fifth layer on a pad of its own",
         2,
         {"VEL:[1,2,4,5] Tom V[..].wav", "d/Tom V3.wav"},
         groups + "\\Toms.mxgrp",
         1,
         "d/Tom V3.wav  (a layer of pad 1, on a pad of its own)"},
        {"a row beyond the group list", 3, {}, "", 0, ""},
    };
    for (const Selection& selection : selections)
        Check(selection);
}

TEST_F(InspectionViewsTest, InstrumentsViewOrdersTheInstrumentAndListsItsKeygroups) {
    library().ShowInstruments = 1;
    // Keygroups come in note order although G3 was added first. Each range ends just below the
    // next one, so C3 runs up to D3 and E3 starts at D#3; the lowest starts at B-3 and the highest
    // reaches F#8. Three layers split velocity into 0-43, 44-86 and 87-127, and the keygroup of
    // five keeps four, in quarters.
    const Selection selections[] = {
        {"keygroups without layers",
         0,
         {"Grand C3.wav  (#61, Range: B-3 - D3)", "Grand E3.wav  (#65, Range: D#3 - F3)",
          "Grand G3.wav  (#68, Range: F#3 - F#8)"},
         "/Grand Piano/ [3 wavs]",
         2,
         "Grand Piano\\Grand G3.wav [Root: G3 (#68), Range: F#3 - F#8]"},
        {"a keygroup with two layers",
         1,
         {"VEL [3] Vln C3 a.wav  (#61, Range: B-3 - F#8)"},
         "Orchestra/Strings/ [1 wavs]",
         0,
         "[3 layers] Orchestra\\Strings\\Vln C3 a.wav [Root: C3 (#61), Range: B-3 - F#8] Velocities: 0-43, 44-86, "
         "87-127"},
        {"a row beyond the keygroups",
         1,
         {"VEL [3] Vln C3 a.wav  (#61, Range: B-3 - F#8)"},
         "Orchestra/Strings/ [1 wavs]",
         1,
         ""},
        {"a keygroup of five layers plays four",
         2,
         {"VEL [4] Five V1 C3.wav  (#61, Range: B-3 - F#8)"},
         "/Five/ [1 wavs]",
         0,
         "[4 layers] Five\\Five V1 C3.wav [Root: C3 (#61), Range: B-3 - F#8] Velocities: 0-32, 33-64, 65-96, "
         "97-127"},
        {"a row beyond the instrument list", 3, {}, "", 0, ""},
    };
    for (const Selection& selection : selections)
        Check(selection);
    // The extra layers are kept in Layers[0] in the order they were added.
    EXPECT_EQ(
        library().InstrumentList[1].Layers[0],
        (std::vector<std::string>{"Orchestra\\Strings\\Vln C3 b.wav", "Orchestra\\Strings\\Vln C3 c.wav"}));
}

TEST_F(InspectionViewsTest, WithoutSelectionOnlyTheWavesListIsEmptied) {
    const std::vector<std::string> mainRows = library().GroupList;

    // Row -1 empties the waves list without giving a status. With a main row but no waves row,
    // neither the status nor the sample path has a value.
    const SelectionShown shown = OnGroupSelected(session_, mainRows, -1);
    EXPECT_TRUE(shown.wavesRows.empty());
    EXPECT_FALSE(shown.status.has_value());
    EXPECT_FALSE(OnWaveSelected(session_, mainRows, 0, -1).has_value());  // no waves-list row selected
    EXPECT_FALSE(SelectedSamplePath(session_, mainRows, 0, -1).has_value());
}

// Builds each pad from layer paths: a layer whose VelocityMarker is empty gets a default
// LayerStrength, and the others get a Marker strength from the marker's digits.
TEST(PadTexts, MaskTheFirstLayersMarkerOrEveryCapitalV) {
    struct Case {
        const char* what;
        std::vector<std::string> layers;
        std::string row;
        std::string status;
    };
    // The row shows the file name, and the status shows the full path. The first layer's marker
    // text, V24, is masked wherever it occurs, even in the folder V24 Hats. When the first layer
    // has no marker, every capital V is masked, and the two layers split at 64.
    const Case cases[] = {
        {"one layer",
         {"Samples/Vintage/Kick V24.wav"},
         "Samples/Vintage/Kick V24.wav",
         "Samples/Vintage/Kick V24.wav"},
        {"four layers, the marker's text also in a folder",
         {"Samples/V24 Hats/Hat V24.wav", "Samples/V24 Hats/Hat V50.wav", "Samples/V24 Hats/Hat V80.wav",
          "Samples/V24 Hats/Hat V120.wav"},
         "VEL:[24,50,80,120] Hat V[..].wav",
         "Velocities: 24 (0-24), 50 (25-50), 80 (51-80), 120 (81-127)  Samples/V[..] Hats/Hat V[..].wav"},
        {"no marker in the first layer",
         {"Samples/Vintage/Vox Snare.wav", "Samples/Vintage/Vox V50.wav"},
         "VEL:[,50,,] V[..]ox Snare.wav",
         "Velocities:  (0-64), 50 (65-127)  Samples/V[..]intage/V[..]ox Snare.wav"},
        {"a name without folders",
         {"Snare V24.wav", "Snare V90.wav"},
         "VEL:[24,90,,] Snare V[..].wav",
         "Velocities: 24 (0-24), 90 (25-127)  Snare V[..].wav"},
    };
    for (const Case& c : cases) {
        std::vector<LayerStrength> strengths;
        for (const std::string& layer : c.layers) {
            const std::string marker = VelocityMarker(layer);
            strengths.push_back(marker.empty() ? LayerStrength{} : LayerStrength{StrengthKind::Marker, std::stoull(marker)});
        }
        const std::vector<VelocityRange> ranges = VelocityRangesOf(strengths);
        Pad pad;
        for (std::size_t k = 0; k < c.layers.size(); ++k)
            pad.layers.push_back({c.layers[k], ranges[k]});
        EXPECT_EQ(PadRowText(pad), c.row) << c.what;
        EXPECT_EQ(PadStatusText(pad), c.status) << c.what;
    }
}

}  // namespace
}  // namespace kitvane
