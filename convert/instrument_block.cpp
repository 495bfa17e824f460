#include "convert/instrument_block.h"

#include "text/substitution.h"

namespace kitvane {
namespace {

// The numbered placeholders of layer n (1..4), made once.
struct LayerPlaceholders {
    std::string sampleName, sliceEnd, velocityStart, velocityEnd, rootNote;
};

const std::array<LayerPlaceholders, kBlockLayers>& PlaceholdersOfLayers() {
    static const std::array<LayerPlaceholders, kBlockLayers> placeholders = [] {
        std::array<LayerPlaceholders, kBlockLayers> made;
        for (int layer = 0; layer < kBlockLayers; ++layer) {
            const std::string n = std::to_string(layer + 1) + "%%";
            made[layer] = {"%%SAMPLENAME" + n, "%%SLICEEND" + n, "%%VELSTART" + n, "%%VELEND" + n,
                           "##ROOTNOTE" + n};
        }
        return made;
    }();
    return placeholders;
}

}  // namespace

void AppendInstrumentBlock(std::string& out, std::string_view blockTemplate, const InstrumentBlock& block) {
    constexpr std::size_t kSubstitutions = 5 + 5 * kBlockLayers;
    std::array<std::string_view, kSubstitutions> placeholders;
    std::array<std::string, kSubstitutions> values;
    std::size_t count = 0;
    const auto add = [&](std::string_view placeholder, std::string value) {
        placeholders[count] = placeholder;
        values[count] = std::move(value);
        ++count;
    };
    add("%%INSTNUMBER%%", std::to_string(block.number));
    for (int layer = 0; layer < kBlockLayers; ++layer) {
        const BlockLayer& values = block.layers[layer];
        const LayerPlaceholders& placeholders = PlaceholdersOfLayers()[layer];
        add(placeholders.sampleName, XmlEscaped(values.sampleName));
        add(placeholders.sliceEnd, XmlEscaped(values.frameCount));
        add(placeholders.velocityStart, std::to_string(values.velocityStart));
        add(placeholders.velocityEnd, std::to_string(values.velocityEnd));
        add(placeholders.rootNote, std::to_string(values.rootNote));
    }
    add("%%LOWNOTE%%", std::to_string(block.lowNote));
    add("%%HIGHNOTE%%", std::to_string(block.highNote));
    add("%%VOLRELEASE%%", XmlEscaped(block.release));
    add("%%VOLUME%%", XmlEscaped(block.volume));
    std::array<Substitution, kSubstitutions> substitutions;
    for (std::size_t i = 0; i < count; ++i)
        substitutions[i] = {placeholders[i], values[i]};
    AppendSubstituted(out, blockTemplate, substitutions.data(), count);
}

}  // namespace kitvane
