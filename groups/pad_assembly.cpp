#include "groups/pad_assembly.h"

#include <cstdint>
#include <unordered_set>
#include <utility>

#include "groups/sample_path_corrections.h"

namespace kitvane {
namespace {

// Marker numbers are compared, never printed: longer digit runs are all "very large".
constexpr std::uint64_t kMarkerCeiling = 1'000'000'000'000;

std::uint64_t MarkerNumber(const std::string& marker) {
    std::uint64_t number = 0;
    for (const char digit : marker) {
        number = number * 10 + static_cast<std::uint64_t>(digit - '0');
        if (number > kMarkerCeiling)
            return kMarkerCeiling;
    }
    return number;
}

LayerStrength StrengthOf(const std::string& reference) {
    return {StrengthKind::Marker, MarkerNumber(VelocityMarker(reference))};
}

// The path with every "V" + marker replaced by "VEL": layers of one pad share it.
std::string LayerKey(const std::string& path, const std::string& marker) {
    const std::string token = "V" + marker;
    std::string key;
    std::size_t from = 0;
    for (auto match = path.find(token); match != std::string::npos; match = path.find(token, from)) {
        key.append(path, from, match - from).append("VEL");
        from = match + token.size();
    }
    return key.append(path, from);
}

// Each group of the references in order: an unmarked reference alone, or the run of marked references
// that share a layer key (unmarked ones between them standing on), each reference once.
std::vector<std::vector<std::string>> GroupLayers(const std::vector<std::string>& references) {
    std::vector<std::vector<std::string>> groups;
    std::string previousKey;
    std::size_t currentGroup = 0;
    std::unordered_set<std::string> inCurrentGroup;  // a set, so that a group file of one huge pad stays quick
    for (const std::string& reference : references) {
        const std::string marker = VelocityMarker(reference);
        if (marker.empty()) {
            groups.push_back({reference});
            continue;
        }
        std::string key = LayerKey(reference, marker);
        std::string stored = CorrectSamplePath(reference, CorrectionMode::Assembly, 0, {}, false);
        if (key != previousKey) {
            previousKey = std::move(key);
            currentGroup = groups.size();
            inCurrentGroup = {stored};
            groups.push_back({std::move(stored)});
            continue;
        }
        if (inCurrentGroup.insert(stored).second)
            groups[currentGroup].push_back(std::move(stored));
    }
    return groups;
}

// The pad that plays the layers of one group, and, softest first, those it leaves to pads of their own.
Pad PadOfLayers(const std::vector<std::string>& found, std::vector<std::string>& others) {
    std::vector<LayerStrength> strengths;
    for (const std::string& reference : found)
        strengths.push_back(StrengthOf(reference));
    std::vector<std::string> softestFirst;
    for (const std::size_t i : SoftestFirst(strengths))
        softestFirst.push_back(found[i]);
    PlayedLayers layers = ChoosePlayedLayers(softestFirst);
    others = std::move(layers.others);
    std::vector<LayerStrength> played;
    for (const std::string& reference : layers.played)
        played.push_back(StrengthOf(reference));
    const std::vector<VelocityRange> ranges = VelocityRangesOf(played);
    Pad pad;
    for (std::size_t k = 0; k < ranges.size(); ++k)
        pad.layers.push_back({std::move(layers.played[k]), ranges[k]});
    return pad;
}

}  // namespace

std::string VelocityMarker(const std::string& path) {
    const auto space = path.find(" V");
    if (space == std::string::npos || space < 2)
        return {};
    const auto digits = space + 2;
    const auto end = path.find_first_not_of("0123456789", digits);
    return path.substr(digits, (end == std::string::npos ? path.size() : end) - digits);
}

KitPads AssemblePads(const std::vector<std::string>& references) {
    std::vector<std::vector<std::string>> groups = GroupLayers(references);
    KitPads kit;
    // A kit's pads beyond its 64 have no pad of the program; their samples are accounted for, not lost.
    for (std::size_t g = kMostKitPads; g < groups.size(); ++g) {
        for (std::string& layer : groups[g])
            kit.withoutPad.push_back(std::move(layer));
    }
    if (groups.size() > kMostKitPads)
        groups.resize(kMostKitPads);
    std::vector<std::pair<std::size_t, std::string>> ownPadLayers;  // the kit pad's number, the layer
    for (const std::vector<std::string>& group : groups) {
        std::vector<std::string> others;
        kit.pads.push_back(PadOfLayers(group, others));
        for (std::string& layer : others)
            ownPadLayers.emplace_back(kit.pads.size(), std::move(layer));
    }
    for (auto& [kitPad, layer] : ownPadLayers) {
        if (kit.pads.size() < kProgramPads)
            kit.pads.push_back({{{std::move(layer), {}}}, kitPad});
        else
            kit.withoutPad.push_back(std::move(layer));
    }
    return kit;
}

}  // namespace kitvane
