#include "convert/instrument_block.h"

#include <array>
#include <string>

namespace kitvane {
namespace {

constexpr std::size_t kPlaceholders = 6 + 5 * kBlockLayers;

// Every placeholder of a block, in the order of the values that Append fills in: the
// number, five for each layer (sample name, slice end, velocity start and end, root note), the key
// range, the release, the volume and the mute group.
std::array<std::string, kPlaceholders> BlockPlaceholders() {
    std::array<std::string, kPlaceholders> placeholders;
    std::size_t count = 0;
    placeholders[count++] = "%%INSTNUMBER%%";
    for (int layer = 1; layer <= kBlockLayers; ++layer) {
        const std::string n = std::to_string(layer) + "%%";
        for (const char* name : {"%%SAMPLENAME", "%%SLICEEND", "%%VELSTART", "%%VELEND"})
            placeholders[count++] = name + n;
        placeholders[count++] = "##ROOTNOTE" + n;
    }
    for (const char* name : {"%%LOWNOTE%%", "%%HIGHNOTE%%", "%%VOLRELEASE%%", "%%VOLUME%%", "%%MUTEGROUP%%"})
        placeholders[count++] = name;
    return placeholders;
}

FillableText BlockText(std::string_view blockTemplate) {
    static const std::array<std::string, kPlaceholders> placeholders = BlockPlaceholders();
    std::array<std::string_view, kPlaceholders> views;
    for (std::size_t i = 0; i < kPlaceholders; ++i)
        views[i] = placeholders[i];
    return FillableText(blockTemplate, views.data(), views.size());
}

}  // namespace

InstrumentBlockFiller::InstrumentBlockFiller(std::string_view blockTemplate)
    : template_(BlockText(blockTemplate)) {}

void InstrumentBlockFiller::Append(std::string& out, const InstrumentBlock& block) const {
    std::array<std::string, kPlaceholders> values;
    std::size_t count = 0;
    values[count++] = std::to_string(block.number);
    for (const BlockLayer& layer : block.layers) {
        values[count++] = XmlEscaped(layer.sampleName);
        values[count++] = XmlEscaped(layer.frameCount);
        values[count++] = std::to_string(layer.velocityStart);
        values[count++] = std::to_string(layer.velocityEnd);
        values[count++] = std::to_string(layer.rootNote);
    }
    values[count++] = std::to_string(block.lowNote);
    values[count++] = std::to_string(block.highNote);
    values[count++] = XmlEscaped(block.release);
    values[count++] = XmlEscaped(block.volume);
    values[count++] = std::to_string(block.muteGroup);
    std::array<std::string_view, kPlaceholders> views;
    for (std::size_t i = 0; i < kPlaceholders; ++i)
        views[i] = values[i];
    template_.AppendFilled(out, views.data());
}

}  // namespace kitvane
