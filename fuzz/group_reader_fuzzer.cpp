// Any bytes as a group file, read and assembled into pads. The first byte chooses whether the bytes
// stand for the kit whose sample names are corrected; its copies go to a library that doesn't exist.
#include "fuzz/fuzz_support.h"
#include "groups/group_reader.h"
#include "groups/pad_assembly.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kitvane;
    if (size == 0)
        return 0;
    const bool kitFlag = (data[0] & 1) != 0;
    const std::string bytes = fuzzing::BytesOf(data + 1, size - 1);
    std::vector<std::string> references;
    ReadGroupBytes(bytes, kitFlag, "\\kitvane-fuzz-missing-library", references);
    // A reference is text: never a control byte, never a byte that UTF-8 has no use for.
    for (const std::string& reference : references) {
        for (const char c : reference) {
            const auto byte = static_cast<unsigned char>(c);
            fuzzing::Require(byte >= 0x20 && byte != 0x7F && byte != 0xC0 && byte != 0xC1 && byte < 0xF5);
        }
    }
    // Every reference is on a pad or without one, each pad plays one to four layers, and each velocity
    // of a pad plays exactly one of them.
    const KitPads kit = AssemblePads(references);
    std::size_t layers = kit.withoutPad.size();
    fuzzing::Require(kit.pads.size() <= kProgramPads);
    for (const Pad& pad : kit.pads) {
        fuzzing::Require(!pad.layers.empty() && pad.layers.size() <= kLayersPerInstrument);
        int next = 0;
        for (const PadLayer& layer : pad.layers) {
            fuzzing::Require(layer.velocities.start == next && layer.velocities.end >= next);
            next = layer.velocities.end + 1;
        }
        fuzzing::Require(next == kTopVelocity + 1);
        layers += pad.layers.size();
    }
    fuzzing::Require(layers <= references.size());
    return 0;
}
