/*
 * Tests how references become pads. VelocityMarker takes the digits after a " V" in a reference.
 * AssemblePads gathers references that differ only in their marker into the layers of one pad,
 * softest first, with velocity ranges from the markers. A pad keeps at most four layers, and the
 * rest go to pads of their own after the kit's pads. A program has kProgramPads pads and a kit at
 * most kMostKitPads; whatever finds no pad is listed in withoutPad. PadText turns each pad into
 * one line, so a whole kit compares as a list of strings.
 */
#include "groups/pad_assembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kitvane {
namespace {

// A closed hi-hat reference with the given marker written after " V".
std::string Hihat(const char* velocity) {
    return std::string("Samples/Drums/Hihat/ClosedHH AR60sEarly V") + velocity + " 2.wav";
}

// A pad as text: each layer's reference and velocities, "|" between them, and for a layer on a pad of
// its own the kit pad it belongs to.
std::string PadText(const Pad& pad) {
    // For example, "d/Tom V1.wav 0-43 | d/Tom V2.wav 44-86" for a two-layer pad. A layerOfPad of 0
    // marks a kit pad; otherwise it holds the 1-based number of the kit pad the layer came from.
    std::string text;
    for (const PadLayer& layer : pad.layers) {
        text += (text.empty() ? "" : " | ") + layer.reference + " " + std::to_string(layer.velocities.start) + "-" +
                std::to_string(layer.velocities.end);
    }
    return pad.layerOfPad == 0 ? text : text + " (of pad " + std::to_string(pad.layerOfPad) + ")";
}

// Every case here fits in the program, so any reference left in withoutPad fails the case.
std::vector<std::string> Assembled(const std::vector<std::string>& references) {
    const KitPads kit = AssemblePads(references);
    std::vector<std::string> pads;
    for (const Pad& pad : kit.pads)
        pads.push_back(PadText(pad));
    EXPECT_EQ(kit.withoutPad, std::vector<std::string>{});
    return pads;
}

// Only the first " V" counts, and only from position 2 on. If digits do not follow it, the marker
// is empty, even when a later " V" has digits. Reading stops at the first non-digit, and a
// lower-case v is never a marker.
TEST(VelocityMarker, DigitsAfterTheFirstBlankVFromPositionTwo) {
    const struct {
        const char* path;
        const char* marker;
    } cases[] = {
        {"ab V24.wav", "24"},
        {"a V24.wav", ""},
        {" V24.wav", ""},
        {"Kick V024 2.wav", "024"},
        {"Samples/One Shots Vox V24.wav", ""},  // the first " V" is followed by "o"
        {"Kick V", ""},
        {"Kick V7", "7"},
        {"Kick v24.wav", ""},
        {"Kick V12x34 V56.wav", "12"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VelocityMarker(c.path), c.marker) << c.path;
}

struct AssemblyCase {
    const char* what;
    std::vector<std::string> references;
    std::vector<std::string> pads;
};

// Small layer numbers split the range into even parts, even with a number missing: three layers
// give 0-43, 44-86 and 87-127. Strength markers end each layer at its marker, and the last layer
// at 127. Markers above 127, a marker of 0 and markers too long for an integer all order as 127. A
// repeated reference is one layer, and a reference with no marker gets a pad of its own.
TEST(AssemblePads, KeepsEveryLayerSoftestFirstWithTheVelocitiesItsMarkerStates) {
    const std::string snare = "Samples/Drums/Snare/Snare AR50sAutumn V24.wav";
    const std::string sideStick = "Samples/Drums/Snare/SideStick AR50sAutumn V24.wav";
    const std::vector<AssemblyCase> cases = {
        {"layer numbers listed V3, V1, V2",
         {"d/Snap 1 V3.wav", "d/Snap 1 V1.wav", "d/Snap 1 V2.wav"},
         {"d/Snap 1 V1.wav 0-43 | d/Snap 1 V2.wav 44-86 | d/Snap 1 V3.wav 87-127"}},
        {"layer numbers with one missing",
         {"d/Tom V1.wav", "d/Tom V2.wav", "d/Tom V4.wav"},
         {"d/Tom V1.wav 0-43 | d/Tom V2.wav 44-86 | d/Tom V4.wav 87-127"}},
        {"four layer numbers",
         {"d/Tom V4.wav", "d/Tom V3.wav", "d/Tom V2.wav", "d/Tom V1.wav"},
         {"d/Tom V1.wav 0-32 | d/Tom V2.wav 33-64 | d/Tom V3.wav 65-96 | d/Tom V4.wav 97-127"}},
        {"two strengths end at their markers",
         {"d/Snare V110.wav", "d/Snare V40.wav"},
         {"d/Snare V40.wav 0-40 | d/Snare V110.wav 41-127"}},
        {"eight hi-hats: four on the pad, four on pads of their own",
         {Hihat("24"), Hihat("40"), Hihat("54"), Hihat("65"), Hihat("72"), Hihat("77"), Hihat("87"), Hihat("98")},
         {Hihat("24") + " 0-24 | " + Hihat("54") + " 25-54 | " + Hihat("77") + " 55-77 | " + Hihat("98") + " 78-127",
          Hihat("40") + " 0-127 (of pad 1)", Hihat("65") + " 0-127 (of pad 1)", Hihat("72") + " 0-127 (of pad 1)",
          Hihat("87") + " 0-127 (of pad 1)"}},
        {"V0 and V200 both count as 127 and keep their order",
         {"d/Kick V0.wav", "d/Kick V200.wav"},
         {"d/Kick V0.wav 0-64 | d/Kick V200.wav 65-127"}},
        {"a lone marker above 127 plays over the whole range",
         {"d/Snare V200.wav"},
         {"d/Snare V200.wav 0-127"}},
        {"marker 0 orders as 127",
         {"d/Tom V0.wav", "d/Tom V40.wav"},
         {"d/Tom V40.wav 0-40 | d/Tom V0.wav 41-127"}},
        {"the same reference twice is one layer",
         {"d/Clap V1.wav", "d/Clap V2.wav", "d/Clap V1.wav"},
         {"d/Clap V1.wav 0-64 | d/Clap V2.wav 65-127"}},
        {"an unmarked pad between layers neither splits them nor moves",
         {"d/Kick V20.wav", "d/Clap.wav", "d/Kick V99.wav", "d/Kick V50.wav"},
         {"d/Kick V20.wav 0-20 | d/Kick V50.wav 21-50 | d/Kick V99.wav 51-127", "d/Clap.wav 0-127"}},
        {"leading zeros belong to the marker",
         {"d/HH V070.wav", "d/HH V024.wav"},
         {"d/HH V024.wav 0-24 | d/HH V070.wav 25-127"}},
        {"a marker too long for any integer counts as 127",
         {"d/HH V10.wav", "d/HH V99999999999999999999999.wav", "d/HH V20.wav"},
         {"d/HH V10.wav 0-10 | d/HH V20.wav 11-20 | d/HH V99999999999999999999999.wav 21-127"}},
        {"the snare's first layer is stored as the side stick",
         {snare, "Samples/Drums/Snare/Snare AR50sAutumn V90.wav"},
         {sideStick + " 0-24 | Samples/Drums/Snare/Snare AR50sAutumn V90.wav 25-127"}},
        {"different keys, nothing merged, only the snare renamed",
         {"d/Kick V10.wav", snare, "d/Tom V20.wav", "Samples/One Shots Vox V24.wav", "d/Kick V10.wav"},
         {"d/Kick V10.wav 0-127", sideStick + " 0-127", "d/Tom V20.wav 0-127", "Samples/One Shots Vox V24.wav 0-127",
          "d/Kick V10.wav 0-127"}},
        {"no references", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Assembled(c.references), c.pads) << c.what;
}

// Ten strengths in the order a listing gives them: the pad plays V24, V65, V98 and V127, and the six
// others follow the kit's pads, softest first, after the layers of the pads before them.
TEST(AssemblePads, LayersBeyondFourGoToPadsOfTheirOwnAfterTheKitsPads) {
    // The ten snares are listed unsorted, and the unmarked kick becomes kit pad 2. The snare pad
    // keeps V24, V65, V98 and V127. The other six snares come after both kit pads, softest first,
    // each marked as belonging to pad 1.
    std::vector<std::string> references;
    for (const char* marker : {"108", "117", "127", "24", "40", "54", "65", "77", "87", "98"})
        references.push_back(std::string("d/Snare V") + marker + ".wav");
    references.push_back("d/Kick.wav");
    EXPECT_EQ(Assembled(references),
              (std::vector<std::string>{
                  "d/Snare V24.wav 0-24 | d/Snare V65.wav 25-65 | d/Snare V98.wav 66-98 | d/Snare V127.wav 99-127",
                  "d/Kick.wav 0-127", "d/Snare V40.wav 0-127 (of pad 1)", "d/Snare V54.wav 0-127 (of pad 1)",
                  "d/Snare V77.wav 0-127 (of pad 1)", "d/Snare V87.wav 0-127 (of pad 1)",
                  "d/Snare V108.wav 0-127 (of pad 1)", "d/Snare V117.wav 0-127 (of pad 1)"}));
}

// 22 pads of ten layers: 22 kit pads and 106 pads of their own fill the 128; the last 26 layers find
// none. Pads of the kit beyond its 64 find none either, and say so.
TEST(AssemblePads, LayersBeyondTheProgramsPadsAreWithoutAPad) {
    // 220 layers in all. Each Tom pad keeps V1, V4, V7 and V10, and its other six layers need pads
    // of their own. 128 pads minus 22 kit pads leaves 106. Pads 1 to 17 use 102 of these, and pad
    // 18 gets the last four (V2, V3, V5, V6). The remaining 2 + 4 × 6 = 26 layers have no pad.
    std::vector<std::string> references;
    for (int pad = 1; pad <= 22; ++pad) {
        for (int layer = 1; layer <= 10; ++layer)
            references.push_back("d/Tom " + std::to_string(pad) + " V" + std::to_string(layer) + ".wav");
    }
    const KitPads kit = AssemblePads(references);
    ASSERT_EQ(kit.pads.size(), kProgramPads);
    EXPECT_EQ(PadText(kit.pads[21]),
              "d/Tom 22 V1.wav 0-32 | d/Tom 22 V4.wav 33-64 | d/Tom 22 V7.wav 65-96 | d/Tom 22 V10.wav 97-127");
    EXPECT_EQ(PadText(kit.pads[22]), "d/Tom 1 V2.wav 0-127 (of pad 1)");
    EXPECT_EQ(PadText(kit.pads[127]), "d/Tom 18 V6.wav 0-127 (of pad 18)");
    ASSERT_EQ(kit.withoutPad.size(), 26u);
    EXPECT_EQ(kit.withoutPad.front(), "d/Tom 18 V8.wav");
    EXPECT_EQ(kit.withoutPad.back(), "d/Tom 22 V9.wav");

    // 65 single pads plus a two-layer pad 66 exceed the kit limit. Pad 65 and both layers of pad
    // 66 have no pad.
    std::vector<std::string> many;
    for (int pad = 1; pad <= 65; ++pad)
        many.push_back("d/Perc " + std::to_string(pad) + ".wav");
    many.push_back("d/Perc 66 V1.wav");
    many.push_back("d/Perc 66 V2.wav");
    const KitPads crowded = AssemblePads(many);
    EXPECT_EQ(crowded.pads.size(), kMostKitPads);
    EXPECT_EQ(crowded.withoutPad, (std::vector<std::string>{"d/Perc 65.wav", "d/Perc 66 V1.wav", "d/Perc 66 V2.wav"}));
}

}  // namespace
}  // namespace kitvane
