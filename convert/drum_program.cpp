/*
 * Fills a drum program template for one kit: the pads already built are topped up with filler
 * blocks to pad 128. Then the name, instrument-loop and per-pad colour placeholders are all
 * replaced in one pass into out.
 */
#include "convert/drum_program.h"

#include "text/substitution.h"

namespace kitvane {
namespace {

// Filler blocks play at full volume whatever the kit volume is.
constexpr const char* kFillerVolume = "1.000000";

}  // namespace

void CompleteDrumProgram(std::string& out, const ProgramTemplates& templates, const std::string& programName,
                         const std::vector<int>& colours, std::string& blocks) {
    // With three colours, pads 4 to 128 each get a filler block; with 128 colours, none do.
    for (int pad = static_cast<int>(colours.size()) + 1; pad <= kPadsPerProgram; ++pad) {
        InstrumentBlock filler;
        filler.number = pad;
        filler.volume = kFillerVolume;
        templates.block.Append(blocks, filler);
    }
    std::vector<std::string> placeholders;
    std::vector<std::string> colourTexts;
    placeholders.reserve(kPadsPerProgram);
    colourTexts.reserve(kPadsPerProgram);
    for (int pad = 1; pad <= kPadsPerProgram; ++pad) {
        placeholders.push_back(ColorPlaceholder(pad));
        colourTexts.push_back(std::to_string(pad <= static_cast<int>(colours.size()) ? colours[pad - 1] : 0));
    }
    // Only the name is escaped here; the blocks already hold values that Append escaped.
    const std::string name = XmlEscaped(programName);
    std::vector<Substitution> substitutions{{"%%PROGNAME%%", name}, {"%%INSTRUMENTLOOP%%", blocks}};
    for (int pad = 0; pad < kPadsPerProgram; ++pad)
        substitutions.push_back({placeholders[pad], colourTexts[pad]});
    out.clear();
    AppendSubstituted(out, templates.program, substitutions.data(), substitutions.size());
}

}  // namespace kitvane
