#pragma once
// The pads of a drum program from a group's sample references: consecutive references that differ only
// in their velocity marker (" V24", " V98") are the velocity layers of one pad, softest first, each with
// the velocities it plays. A pad plays four layers; the others of a pad of more are put on pads of
// their own after the kit's pads, as long as the program has pads free.
#include <cstddef>
#include <string>
#include <vector>

#include "velocity/velocity_layers.h"

namespace kitvane {

inline constexpr std::size_t kMostKitPads = 64;   // the pads a group's own samples may take
inline constexpr std::size_t kProgramPads = 128;  // the pads of a drum program

// One layer of a pad: the sample reference (a path relative to the library with "/", as the group file
// gives it) and the velocities at which it plays.
struct PadLayer {
    std::string reference;
    VelocityRange velocities;

    friend bool operator==(const PadLayer&, const PadLayer&) = default;
};

struct Pad {
    std::vector<PadLayer> layers;  // one to four, softest first
    // A layer on a pad of its own: the number (from 1) of the kit's pad whose layer it is; 0 otherwise.
    std::size_t layerOfPad = 0;

    friend bool operator==(const Pad&, const Pad&) = default;
};

struct KitPads {
    // The program's pads in order, pad 1 first: the kit's own (at most kMostKitPads), then the layers on
    // pads of their own (up to kProgramPads in all).
    std::vector<Pad> pads;
    // What no pad was left for, in order: the samples of the kit's pads beyond kMostKitPads, then the
    // layers beyond the four of their pad for which the program's pads ran out.
    std::vector<std::string> withoutPad;
};

// The digits that directly follow the first " V" of the path, when that " V" begins at position 2 or
// later; empty when there are none.
std::string VelocityMarker(const std::string& path);

// The pads of a group whose references ReadGroupFile gave, in the group's order (a pad stands where its
// first reference stands; an unmarked reference between layers of a pad is a pad of its own and does
// not split them). A reference listed twice in one pad is one layer; layers of equal markers keep the
// group's order. Pads beyond kMostKitPads go without a pad, their samples listed in withoutPad. Never fails.
KitPads AssemblePads(const std::vector<std::string>& references);

}  // namespace kitvane
