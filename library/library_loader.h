#pragma once
// A library folder entering the system: validation, the library model, the output root.
#include <string>

#include "session/session.h"
#include "session/window_services.h"

namespace kitvane {

// Finds \Groups (or else \Kits), fills GroupList and derives LibraryName; false, with the failure
// message shown, when neither exists.
bool ValidateLibrary(Session& session, WindowServices& ui);
// LibraryName from the last component of LibraryPath, without "Library", trimmed.
void DeriveLibraryName(LibraryModel& library);
// Takes out of GroupList and InstrumentList what lies inside outputRoot, so that a run never converts
// what an earlier run wrote into an output folder inside the library, whenever that folder was chosen
// (a load that knows the output folder already leaves it out of its searches).
void DropWhatLiesInside(LibraryModel& library, const std::string& outputRoot);
// OutputFolder, then "\" + LibraryName when AddLibrarySubfolder is on.
std::string ComposeOutputRoot(const LibraryModel& library);
// The output root that the library's searches stay out of: ComposeOutputRoot, or "" while no output
// folder is set.
std::string SearchedOutputRoot(const LibraryModel& library);
// The output info line: the output root as the user will find it, with a final "\".
std::string OutputInfoText(const LibraryModel& library);
void UpdateOutputInfo(const LibraryModel& library, WindowServices& ui);

}  // namespace kitvane
