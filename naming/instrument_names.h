#pragma once
// The instruments a folder of samples holds, told apart by the names of their files, and how soft each
// velocity layer of a note is.
#include <string>
#include <vector>

#include "session/library_model.h"
#include "velocity/velocity_layers.h"

namespace kitvane {

// The instrument a sample belongs to: its file name before the note, without a velocity marker such as
// " V2", trimmed ("Gravel" for "Gravel C1.wav", "Tine Keys" for "Tine Keys V2 A0.wav"); a name without a
// note gives the whole name without its extension and markers.
std::string InstrumentNameOf(const std::string& path);

// How hard a sample plays among the layers of its note, as its name says: its velocity marker's number
// (" V1", " V12"), else a dynamic word after the note ranked from soft to hard (pp, p, mp, mf, f, ff;
// soft, medium, hard), else nothing.
LayerStrength StrengthOf(const std::string& path);

// The entry split into one entry per instrument, named after it, in the entry's category, when two of
// its instruments play a note in common; the entry alone when they don't (an ensemble spread over the
// keyboard by its parts stays one instrument). Samples keep their order.
std::vector<InstrumentEntry> SplitIntoInstruments(const InstrumentEntry& entry);

}  // namespace kitvane
