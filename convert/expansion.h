#pragma once
// The output root as an MPC expansion, which the MPC's Expansions browser lists by its title with its
// cover: an Expansion.xml in the dialect that packs ship, and a square cover image beside it.
#include <optional>
#include <string>
#include <vector>

#include "convert/rerun_index.h"
#include "session/run_report.h"

namespace kitvane {

// "com.kitvane." + the name's ASCII letters and digits in lower case; a name without any gives
// "library" and its hash in hexadecimal instead, so that each library's identifier differs.
std::string ExpansionIdentifier(const std::string& libraryName);

// The text of Expansion.xml for the library, whose cover is the file coverName beside it.
std::string ExpansionXml(const std::string& libraryName, const std::string& coverName);

// The largest of the artwork candidates (paths of "*artwork*.png" and "*artwork*.jpg" files, as
// libraries carry them) whose header says it is square and at least 600 pixels wide; none when no
// candidate fits. Only the headers are read.
std::optional<std::string> FittingArtwork(const std::vector<std::string>& candidates);

// Writes Expansion.xml and the cover into outputRoot: the library's fitting artwork copied as it is
// ("Expansion.png" or "Expansion.jpg"), or otherwise a cover drawn from the name ("Expansion.png").
// Each file is written only when its content differs from the file already there; a write that fails
// part-way is shown with report.ShowFileError. A drawn cover that index (the run's rerun index, when
// given) lists as drawn for this name by this version, still as indexed, is not drawn again.
void WriteExpansion(const std::string& libraryName, const std::vector<std::string>& artworkCandidates,
                    const std::string& outputRoot, RunReport& report, RerunIndex* index = nullptr);

}  // namespace kitvane
