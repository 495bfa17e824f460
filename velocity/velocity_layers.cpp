#include "velocity/velocity_layers.h"

#include <algorithm>
#include <numeric>

namespace kitvane {
namespace {

// Markers up to this are layer numbers (" V1", " V2", " V3"); a pad with any marker above it names
// its layers by strength (" V24", " V98").
constexpr std::uint64_t kHighestLayerNumber = 16;

bool AllOfKind(const std::vector<LayerStrength>& layers, StrengthKind kind) {
    return std::all_of(layers.begin(), layers.end(), [kind](const LayerStrength& layer) { return layer.kind == kind; });
}

// A marker as a strength: 0 and anything above the top velocity count as the top velocity.
std::uint64_t MarkerStrength(std::uint64_t marker) {
    return marker == 0 || marker > kTopVelocity ? kTopVelocity : marker;
}

// Ends of count layers sharing first..last evenly: layer k ends at first + ceil(size * k / count), the
// last at last, so that 0..127 splits 0-64/65-127, 0-43/44-86/87-127 and into quarters.
void SplitEvenly(int first, int last, std::size_t count, std::vector<int>& ends) {
    const auto size = static_cast<std::uint64_t>(last - first + 1);
    for (std::size_t k = 1; k < count; ++k) {
        const auto share = static_cast<int>((size * k + count - 1) / count);
        ends.push_back(std::min(first + share, last));
    }
    ends.push_back(last);
}

// Where equal markers leave fewer velocities than layers, each layer still gets one of its own: the
// ends rise strictly and leave room for the layers above them.
void GiveEachLayerAVelocity(std::vector<int>& ends) {
    for (std::size_t i = 0; i < ends.size(); ++i)
        ends[i] = std::max(ends[i], i == 0 ? 0 : ends[i - 1] + 1);
    for (std::size_t i = ends.size(); i-- > 0;)
        ends[i] = std::min(ends[i], kTopVelocity - static_cast<int>(ends.size() - 1 - i));
}

std::vector<int> StrengthEnds(const std::vector<LayerStrength>& layers) {
    std::vector<int> ends;
    for (std::size_t first = 0; first < layers.size();) {
        const std::uint64_t marker = MarkerStrength(layers[first].value);
        std::size_t end = first + 1;
        while (end < layers.size() && MarkerStrength(layers[end].value) == marker)
            ++end;
        const int start = ends.empty() ? 0 : ends.back() + 1;
        const int last = end == layers.size() ? kTopVelocity : static_cast<int>(marker);
        SplitEvenly(start, std::max(start, last), end - first, ends);
        first = end;
    }
    return ends;
}

bool NamesStrengths(const std::vector<LayerStrength>& layers) {
    return AllOfKind(layers, StrengthKind::Marker) &&
           std::any_of(layers.begin(), layers.end(),
                       [](const LayerStrength& layer) { return MarkerStrength(layer.value) > kHighestLayerNumber; });
}

}  // namespace

std::vector<std::size_t> SoftestFirst(const std::vector<LayerStrength>& layers) {
    std::vector<std::size_t> order(layers.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const bool markers = AllOfKind(layers, StrengthKind::Marker);
    if (!markers && !AllOfKind(layers, StrengthKind::DynamicWord))
        return order;
    const auto softness = [&layers, markers](std::size_t i) {
        return markers ? MarkerStrength(layers[i].value) : layers[i].value;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&softness](std::size_t a, std::size_t b) { return softness(a) < softness(b); });
    return order;
}

std::vector<std::size_t> PlayedPositions(std::size_t count) {
    std::vector<std::size_t> positions;
    if (count <= kLayersPerInstrument) {
        for (std::size_t i = 0; i < count; ++i)
            positions.push_back(i);
        return positions;
    }
    const std::size_t steps = kLayersPerInstrument - 1;
    for (std::size_t j = 0; j < kLayersPerInstrument; ++j)
        positions.push_back((2 * j * (count - 1) + steps) / (2 * steps));  // j * (count - 1) / 3, rounded
    return positions;
}

PlayedLayers ChoosePlayedLayers(const std::vector<std::string>& softestFirst) {
    PlayedLayers layers;
    std::size_t next = 0;  // the first layer not yet played or left to the others
    for (const std::size_t position : PlayedPositions(softestFirst.size())) {
        for (; next < position; ++next)
            layers.others.push_back(softestFirst[next]);
        layers.played.push_back(softestFirst[position]);
        next = position + 1;
    }
    return layers;
}

std::vector<VelocityRange> VelocityRangesOf(const std::vector<LayerStrength>& softestFirst) {
    if (softestFirst.empty())
        return {};
    std::vector<int> ends;
    if (NamesStrengths(softestFirst))
        ends = StrengthEnds(softestFirst);
    else
        SplitEvenly(0, kTopVelocity, softestFirst.size(), ends);
    GiveEachLayerAVelocity(ends);
    std::vector<VelocityRange> ranges;
    for (std::size_t i = 0; i < ends.size(); ++i)
        ranges.push_back({i == 0 ? 0 : ends[i - 1] + 1, ends[i]});
    return ranges;
}

}  // namespace kitvane
