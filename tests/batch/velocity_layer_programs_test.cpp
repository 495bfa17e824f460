// Libraries whose drum pads and instrument notes carry velocity layers named as real expansions name
// them, converted with the shipped templates. Each program is read back as XML and struck pad by pad (or
// note by note) at every strength from 0 to 127: exactly one sample sounds, the one its name says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch/process_all.h"
#include "cli/group_file_bytes.h"
#include "library/enumeration.h"
#include "library/library_loader.h"
#include "platform/file_system.h"
#include "tests/support/mpc_shape.h"
#include "tests/support/recording_report.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xml_check.h"

namespace kitvane {
namespace {

using testing::ReadFileBytes;

// A sample and the strengths at which it sounds, by the names of the layers.
struct Sounding {
    std::string sample;
    // from and to are inclusive velocity bounds, as ExpectPlays compares them with <=.
    int from;
    int to;
};
using Expected = std::vector<Sounding>;

class VelocityLayerPrograms : public ::testing::Test {
protected:
    VelocityLayerPrograms() {
        // The shipped templates. Loops, one-shots and the expansion are off, so only kits and
        // keygroups are made.
        session.TemplateFolder = platform::ExecutableFolder();
        session.options.CopyLoops = 0;
        session.options.OneShots = 0;
        session.options.Expansion = 0;
    }

    // Writes the group file and then each sample it references. A reference listed twice writes
    // the same file twice.
    void AddGroup(const std::string& name, const std::vector<std::string>& references) {
        temp.WriteFile("Lib/Groups/" + name, cli::GroupFileBytes(references));
        for (const std::string& reference : references)
            AddSample(reference);
    }
    void AddSample(const std::string& relative) {
        // Every sample has the same 400 bytes of silence, so only the names tell layers apart.
        temp.WriteFile("Lib/" + relative, testing::PcmWave(std::string(400, '\0')));
    }

    // A failed ASSERT here ends only the helper; the test goes on to check whatever output exists.
    void Convert() {
        session.library.LibraryPath = temp.PathOf("Lib");
        ASSERT_EQ(ValidateLibrary(session.library), LoadFailure::None);
        session.library.OutputFolder = temp.PathOf("Out");
        ASSERT_EQ(ProcessAll(session, ui), RunOutcome::Finished);
    }

    // The program below the output root, read back and held against the exports' shape.
    testing::XmlElement Program(const std::string& relative) {
        // A parse failure is recorded and an empty element is returned, so later strikes find
        // nothing.
        std::string problem;
        const auto root = testing::ParseXml(ReadFileBytes(temp.PathOf("Out\\Lib\\" + relative)), problem);
        EXPECT_TRUE(root.has_value()) << relative << ": " << problem;
        if (!root)
            return {};
        // Both the shape of the exports and the playing rules must report no departures.
        EXPECT_EQ(testing::ExportShapeDepartures(*root), std::vector<std::string>{}) << relative;
        EXPECT_EQ(testing::PlayDepartures(*root), std::vector<std::string>{}) << relative;
        return *root;
    }

    // At every strength exactly the expected sample sounds, and nothing sounds where nothing is expected.
    template <typename Strike>
    static void ExpectPlays(const Strike& strike, const Expected& expected, const std::string& what) {
        // For each velocity from 0 to 127, the expected list holds every range containing it, in
        // the order of expected. strike must return samples in that order, and overlapping ranges
        // would expect two samples at once.
        for (int velocity = 0; velocity <= 127; ++velocity) {
            std::vector<std::string> samples;
            for (const Sounding& sounding : expected) {
                if (sounding.from <= velocity && velocity <= sounding.to)
                    samples.push_back(sounding.sample);
            }
            EXPECT_EQ(strike(velocity), samples) << what << " at " << velocity;
        }
    }

    testing::TempFolder temp;
    Session session;
    testing::RecordingReport ui;
};

// Builds "stem V<marker><extension>" in the given marker order. For example, Layers("Tom", {"1",
// "2"}) gives "Tom V1.wav" and "Tom V2.wav".
std::vector<std::string> Layers(const std::string& stem, const std::vector<std::string>& markers,
                                const std::string& extension = ".wav") {
    std::vector<std::string> references;
    for (const std::string& marker : markers)
        references.push_back(stem + " V" + marker + extension);
    return references;
}

// Concatenates the parts in order, so the group file lists references exactly as the test passes
// them.
std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(VelocityLayerPrograms, EveryPadPlaysItsLayersAtTheStrengthsTheirNamesState) {
    const std::string d = "Samples/Drums/";
    // The mix covers: markers out of order with an upper-case .WAV; a gap (1, 2, 4); ten layers;
    // markers 0 and 200; a duplicated V1; and two Shaker layers split by an unlayered Cowbell.
    AddGroup("Layers.mxgrp",
             Joined({Layers(d + "Snap/Snäp Hærkla 1", {"3", "1", "2"}, ".WAV"),
                     Layers(d + "Tom/Tom Deep", {"1", "2", "4"}),
                     Layers(d + "Snare/Snare Dusk", {"108", "117", "127", "24", "40", "54", "65", "77", "87", "98"}),
                     Layers(d + "Clap/Clap Wide", {"40", "110"}),
                     Layers(d + "Kick/Kick Tape", {"0", "200"}),
                     Layers(d + "Rim/Rim Dry", {"1", "1", "2"}),
                     {d + "Shaker/Shaker V20.wav", d + "Perc/Cowbell.wav", d + "Shaker/Shaker V90.wav"}}));
    Convert();

    const testing::XmlElement program = Program("Kits\\Layers.xpm");
    // Small rank-like markers split the range evenly: three layers give 0-43, 44-86 and 87-127.
    // Markers within 0 to 127 become upper bounds: Clap 40/110 gives 0-40 and 41-127. Kick's 200
    // is out of range and falls back to an even 0-64/65-127 split. Rim's duplicate leaves two
    // layers. Snare keeps 24, 65, 98 and 127, and its other six layers get pads 9 to 14 in
    // ascending order.
    const std::vector<Expected> pads = {
        {{"Snäp Hærkla 1 V1", 0, 43}, {"Snäp Hærkla 1 V2", 44, 86}, {"Snäp Hærkla 1 V3", 87, 127}},
        {{"Tom Deep V1", 0, 43}, {"Tom Deep V2", 44, 86}, {"Tom Deep V4", 87, 127}},
        {{"Snare Dusk V24", 0, 24}, {"Snare Dusk V65", 25, 65}, {"Snare Dusk V98", 66, 98}, {"Snare Dusk V127", 99, 127}},
        {{"Clap Wide V40", 0, 40}, {"Clap Wide V110", 41, 127}},
        {{"Kick Tape V0", 0, 64}, {"Kick Tape V200", 65, 127}},
        {{"Rim Dry V1", 0, 64}, {"Rim Dry V2", 65, 127}},
        {{"Shaker V20", 0, 20}, {"Shaker V90", 21, 127}},
        {{"Cowbell", 0, 127}},
        {{"Snare Dusk V40", 0, 127}},
        {{"Snare Dusk V54", 0, 127}},
        {{"Snare Dusk V77", 0, 127}},
        {{"Snare Dusk V87", 0, 127}},
        {{"Snare Dusk V108", 0, 127}},
        {{"Snare Dusk V117", 0, 127}},
    };
    // Pads 15 to 128 must stay silent at every strength.
    for (int pad = 1; pad <= 128; ++pad) {
        const Expected none;
        const Expected& expected = pad <= static_cast<int>(pads.size()) ? pads[pad - 1] : none;
        ExpectPlays([&](int velocity) { return testing::PadSamplesAt(program, pad, velocity); }, expected,
                    "pad " + std::to_string(pad));
    }
    // The copied sample keeps its non-ASCII name, but its .WAV extension is written in lower case.
    EXPECT_TRUE(platform::PathExists(temp.PathOf("Out\\Lib\\Kits\\Snäp Hærkla 1 V3.wav")));

    const std::vector<std::string> main = ui.LogLines();
    const auto heading = std::find(main.begin(), main.end(), "****Layers on pads of their own****");
    ASSERT_NE(heading, main.end());
    // Exactly six lines follow the heading, and the finish line comes right after them, so no "Not
    // converted" section appears.
    EXPECT_EQ(std::vector<std::string>(heading + 1, heading + 7),
              (std::vector<std::string>{"Layers: Samples/Drums/Snare/Snare Dusk V40.wav on pad 9",
                                        "Layers: Samples/Drums/Snare/Snare Dusk V54.wav on pad 10",
                                        "Layers: Samples/Drums/Snare/Snare Dusk V77.wav on pad 11",
                                        "Layers: Samples/Drums/Snare/Snare Dusk V87.wav on pad 12",
                                        "Layers: Samples/Drums/Snare/Snare Dusk V108.wav on pad 13",
                                        "Layers: Samples/Drums/Snare/Snare Dusk V117.wav on pad 14"}));
    EXPECT_EQ(*(heading + 7), "****FINISHED****");
}

// 22 pads of ten layers: their 132 further layers fill pads 23 to 128, and the 26 left over are listed
// as passed over, after the layers on pads of their own.
TEST_F(VelocityLayerPrograms, LayersBeyondTheProgramsPadsAreListedAsPassedOver) {
    // 22 pads of ten layers each keep four layers (24, 65, 98, 127), leaving 22 × 6 = 132 spare
    // layers for 128 − 22 = 106 free pads; 132 − 106 = 26 are passed over.
    const std::vector<std::string> strengths = {"24", "40", "54", "65", "77", "87", "98", "108", "117", "127"};
    std::vector<std::string> references;
    for (int pad = 1; pad <= 22; ++pad) {
        for (std::string& layer : Layers("Samples/Drums/Tom " + std::to_string(pad), strengths))
            references.push_back(std::move(layer));
    }
    AddGroup("Full.mxgrp", references);
    Convert();

    const testing::XmlElement program = Program("Kits\\Full.xpm");
    ExpectPlays([&](int velocity) { return testing::PadSamplesAt(program, 22, velocity); },
                {{"Tom 22 V24", 0, 24}, {"Tom 22 V65", 25, 65}, {"Tom 22 V98", 66, 98}, {"Tom 22 V127", 99, 127}},
                "pad 22");
    // The first free pad takes Tom 1's lowest spare layer, V40.
    ExpectPlays([&](int velocity) { return testing::PadSamplesAt(program, 23, velocity); }, {{"Tom 1 V40", 0, 127}},
                "pad 23");
    // Toms 1 to 17 fill 17 × 6 = 102 pads. Tom 18's V40, V54, V77 and V87 take pads 125 to 128.
    ExpectPlays([&](int velocity) { return testing::PadSamplesAt(program, 128, velocity); },
                {{"Tom 18 V87", 0, 127}}, "pad 128");

    const std::vector<std::string> main = ui.LogLines();
    const auto ownPads = std::find(main.begin(), main.end(), "****Layers on pads of their own****");
    const auto passedOver = std::find(main.begin(), main.end(), "****Not converted****");
    ASSERT_NE(ownPads, main.end());
    ASSERT_NE(passedOver, main.end());
    // 107 = the heading plus 106 pad lines.
    EXPECT_EQ(passedOver - ownPads, 107);
    EXPECT_EQ(*(ownPads + 1), "Full: Samples/Drums/Tom 1 V40.wav on pad 23");
    // The first layer with no pad is Tom 18's V108. The last is Tom 22's V117: 2 lines from Tom 18
    // plus 4 × 6 from Toms 19 to 22 make 26.
    EXPECT_EQ(*(passedOver + 1), "Full: Samples/Drums/Tom 18 V108.wav left out: no free pad");
    EXPECT_EQ(*(passedOver + 26), "Full: Samples/Drums/Tom 22 V117.wav left out: no free pad");
    EXPECT_EQ(*(passedOver + 27), "****FINISHED****");
}

TEST_F(VelocityLayerPrograms, EveryKeygroupNotePlaysItsLayersAtTheirStrengths) {
    const std::string keys = "Samples/Instruments/Keys/";
    for (const char* sample : {"Strength Keys/Strength Keys C3 V127.wav", "Strength Keys/Strength Keys C3 V40.wav",
                               "Strength Keys/Strength Keys C3 V90.wav", "Dynamic Keys/Dynamic Keys C3 ff.wav",
                               "Dynamic Keys/Dynamic Keys C3 mf.wav", "Dynamic Keys/Dynamic Keys C3 pp.wav",
                               "Five Keys/Five Keys V1 C3.wav", "Five Keys/Five Keys V2 C3.wav",
                               "Five Keys/Five Keys V3 C3.wav", "Five Keys/Five Keys V4 C3.wav",
                               "Five Keys/Five Keys V5 C3.wav"}) {
        AddSample(keys + sample);
    }
    // With BuildKit off and an empty group file, only the keygroup stage produces programs.
    session.options.BuildKit = 0;
    temp.WriteFile("Lib/Groups/Empty.mxgrp");
    Convert();

    // Strength markers within 0 to 127 become upper bounds (40/90/127). The pp/mf/ff names are
    // ordered as dynamics and split evenly like three ranks. Five layers keep four, V3 is left
    // out, and 128 / 4 = 32 gives 0-32, 33-64, 65-96 and 97-127.
    const struct {
        const char* program;
        Expected layers;
    } cases[] = {
        {"Strength Keys",
         {{"Strength Keys C3 V40", 0, 40}, {"Strength Keys C3 V90", 41, 90}, {"Strength Keys C3 V127", 91, 127}}},
        {"Dynamic Keys",
         {{"Dynamic Keys C3 pp", 0, 43}, {"Dynamic Keys C3 mf", 44, 86}, {"Dynamic Keys C3 ff", 87, 127}}},
        {"Five Keys",
         {{"Five Keys V1 C3", 0, 32}, {"Five Keys V2 C3", 33, 64}, {"Five Keys V4 C3", 65, 96},
          {"Five Keys V5 C3", 97, 127}}},
    };
    for (const auto& c : cases) {
        const testing::XmlElement program = Program(std::string("Keygroups\\Keys\\") + c.program + ".xpm");
        // Each program has one sample per layer, at C3, yet every note from 0 to 127 must play the
        // same layers.
        for (int note = 0; note <= 127; ++note) {
            ExpectPlays([&](int velocity) { return testing::NoteSamplesAt(program, note, velocity); }, c.layers,
                        std::string(c.program) + ", note " + std::to_string(note));
        }
    }
    const std::vector<std::string> log = ui.LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Five Keys: Keys\\Five Keys\\Five Keys V3 C3.wav left out: a keygroup plays four layers"),
              log.end());
}

}  // namespace
}  // namespace kitvane
