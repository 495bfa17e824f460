#pragma once
// Preparing an instrument for a keygroup program: its samples in order of root note, samples on the
// same note folded into velocity layers of the first of them (softest first, where their names say how
// soft), and the keyboard split between them.
#include <cstddef>
#include <string>
#include <vector>

#include "session/library_model.h"
#include "velocity/velocity_layers.h"

namespace kitvane {

// Orders the entry at instrumentIndex in place; an index outside the list, or an entry without
// samples, is left alone. Ordering an entry again changes nothing.
void OrderInstrumentSamples(std::vector<InstrumentEntry>& instrumentList, int instrumentIndex);

// The velocity layers of keygroup k of an ordered entry: its sample and the layers of its note, softest
// first, four of them at most (the softest, the hardest and two between), each with its velocities; and
// the layers it leaves out, in order.
struct KeygroupLayers {
    std::vector<std::string> played;
    std::vector<VelocityRange> velocities;
    std::vector<std::string> leftOut;
};
KeygroupLayers LayersOfKeygroup(const InstrumentEntry& entry, std::size_t k);

}  // namespace kitvane
