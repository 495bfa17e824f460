#pragma once
// Finding what a library holds: group files below the group folder, WAV samples below a folder, and
// the instruments they form.
#include <string>
#include <vector>

#include "session/session.h"

namespace kitvane {

// Appends every ".mxgrp" file (the extension as written) below root + "\" + prefix, depth first in
// listing order, as paths relative to root. A folder link that leads back into a folder being searched
// is not followed, and the folder excludedFolder names (the run's output root, "" for none) is never
// entered, so a conversion written inside the library is never read back.
void FindGroupFiles(const std::string& root, const std::string& prefix, std::vector<std::string>& target,
                    const std::string& excludedFolder = "");
// The same search for WAV files, whose extension may be written in any letter case.
void FindWavFiles(std::vector<std::string>& target, const std::string& root, const std::string& prefix,
                  const std::string& excludedFolder = "");
// The same search below root for a library's cover art, "*artwork*.png" and "*artwork*.jpg" in any
// letter case; full paths.
std::vector<std::string> FindArtworkFiles(const std::string& root);

// Rebuilds InstrumentList from LibraryPath + "\Samples\Instruments", outside the output root: one entry
// per folder name, split into one entry per instrument where a folder holds several on shared notes.
void EnumerateInstruments(LibraryModel& library);
// Files one sample under the first entry of that name, or under a new entry at the end.
void AddInstrumentSample(LibraryModel& library, const std::string& name, const std::string& category,
                         const std::string& samplePath);

// The main list's row for an instrument: "Category - Name [n wavs]".
std::string InstrumentRowText(const InstrumentEntry& entry);
}  // namespace kitvane
