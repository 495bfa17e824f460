#pragma once
// Velocity layers of a drum pad or a keygroup note: in which order they play, softest first, which four
// an instrument plays when there are more, and the velocity range of each, so that every strength from
// 0 to 127 plays exactly one layer. The drum and the keygroup stages, and the views, share these rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kitvane {

// An MPC drum pad plays four layers, and firmware before 3.4 reads four on a keygroup.
inline constexpr std::size_t kLayersPerInstrument = 4;
inline constexpr int kTopVelocity = 127;

struct VelocityRange {
    int start = 0;
    int end = kTopVelocity;

    friend bool operator==(const VelocityRange&, const VelocityRange&) = default;
};

// What a layer's name says of how hard it plays: a velocity marker (" V24": its number), a dynamic word
// (its rank, pp 1 up to ff 6), or nothing.
enum class StrengthKind { None, Marker, DynamicWord };

struct LayerStrength {
    StrengthKind kind = StrengthKind::None;
    std::uint64_t value = 0;

    friend bool operator==(const LayerStrength&, const LayerStrength&) = default;
};

// The order in which the layers play, softest first, as positions into layers: by marker number when
// every layer carries a marker (0 and anything above 127 counting as 127), by rank when every layer
// carries a dynamic word, and otherwise (kinds mixed, or none) as given. Equal layers keep their order.
std::vector<std::size_t> SoftestFirst(const std::vector<LayerStrength>& layers);

// The positions, among count layers softest first, of those an instrument plays: all of them when they
// fit, else the softest, the hardest and two between, at round(j * (count - 1) / 3) for j = 0 to 3.
std::vector<std::size_t> PlayedPositions(std::size_t count);

// Layers (sample references, softest first) split into those an instrument plays, at PlayedPositions,
// and the others, both in order.
struct PlayedLayers {
    std::vector<std::string> played;
    std::vector<std::string> others;
};
PlayedLayers ChoosePlayedLayers(const std::vector<std::string>& softestFirst);

// The range of each layer, given softest first (at most 128 layers). Strengths (every layer marked, a
// marker above 16): each layer ends at its marker and begins above the one before, the softest at 0 and
// the hardest ending at 127; layers of equal markers share their range evenly. Otherwise (layer numbers,
// dynamic words, mixed or none) the layers share 0 to 127 evenly: layer k of n ends at ceil(128 k / n),
// the last at 127. Every layer gets at least one velocity, and no two share one.
std::vector<VelocityRange> VelocityRangesOf(const std::vector<LayerStrength>& softestFirst);

}  // namespace kitvane
