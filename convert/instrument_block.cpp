#include "convert/instrument_block.h"

#include <string>
#include <vector>

namespace kitvane {
namespace {

// The placeholders of a block, in the order of the values that Append fills in: the number, then for
// each layer its sample name, slice end and velocity start and end (and a keygroup's root note), then a
// keygroup's key range and release, or a drum pad's mute group, and the volume.
std::vector<std::string> BlockPlaceholders(BlockKind kind) {
    const bool keygroup = kind == BlockKind::Keygroup;
    std::vector<std::string> placeholders{"%%INSTNUMBER%%"};
    for (int layer = 1; layer <= kBlockLayers; ++layer) {
        const std::string n = std::to_string(layer) + "%%";
        for (const char* name : {"%%SAMPLENAME", "%%SLICEEND", "%%VELSTART", "%%VELEND"})
            placeholders.push_back(name + n);
        if (keygroup)
            placeholders.push_back("##ROOTNOTE" + n);
    }
    if (keygroup) {
        for (const char* name : {"%%LOWNOTE%%", "%%HIGHNOTE%%", "%%VOLRELEASE%%"})
            placeholders.push_back(name);
    } else {
        placeholders.push_back("%%MUTEGROUP%%");
    }
    placeholders.push_back("%%VOLUME%%");
    return placeholders;
}

FillableText BlockText(std::string_view blockTemplate, BlockKind kind) {
    const std::vector<std::string> placeholders = BlockPlaceholders(kind);
    const std::vector<std::string_view> views(placeholders.begin(), placeholders.end());
    return FillableText(blockTemplate, views.data(), views.size());
}

}  // namespace

InstrumentBlockFiller::InstrumentBlockFiller(std::string_view blockTemplate, BlockKind kind)
    : kind_(kind), template_(BlockText(blockTemplate, kind)) {}

void InstrumentBlockFiller::Append(std::string& out, const InstrumentBlock& block) const {
    const bool keygroup = kind_ == BlockKind::Keygroup;
    std::vector<std::string> values{std::to_string(block.number)};
    for (const BlockLayer& layer : block.layers) {
        values.push_back(XmlEscaped(layer.sampleName));
        values.push_back(XmlEscaped(layer.frameCount));
        values.push_back(std::to_string(layer.velocityStart));
        values.push_back(std::to_string(layer.velocityEnd));
        if (keygroup)
            values.push_back(std::to_string(layer.rootNote));
    }
    if (keygroup) {
        values.push_back(std::to_string(block.lowNote));
        values.push_back(std::to_string(block.highNote));
        values.push_back(XmlEscaped(block.release));
    } else {
        values.push_back(std::to_string(block.muteGroup));
    }
    values.push_back(XmlEscaped(block.volume));
    const std::vector<std::string_view> views(values.begin(), values.end());
    template_.AppendFilled(out, views.data());
}

}  // namespace kitvane
