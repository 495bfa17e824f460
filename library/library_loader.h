#pragma once
// A library folder entering the system: validation, the library model, the output root.
#include <string>

#include "session/session.h"

namespace kitvane {

// Why a folder given as a library is none: it does not exist, it is a file, or it holds neither a
// Groups nor a Kits folder.
enum class LoadFailure { None, Missing, IsFile, NoGroups };

// Finds \Groups (or else \Kits) and derives LibraryName; what the library holds is listed by
// ListLibrary (enumeration.h). On a failure GroupsFolder names the \Kits path tested, the lists and
// Files are emptied and LibraryName is kept.
LoadFailure ValidateLibrary(LibraryModel& library);
// What a front end says of a failure: "<path> does not exist", "<path> is a file, not a library folder",
// or, for a folder without groups, which \Kits path was tested and that one library is dropped at a time.
std::string LoadFailureMessage(LoadFailure failure, const std::string& libraryPath);
// LibraryName from the last component of LibraryPath, without "Library", trimmed.
void DeriveLibraryName(LibraryModel& library);
// OutputFolder, then "\" + LibraryName when AddLibrarySubfolder is on.
std::string ComposeOutputRoot(const LibraryModel& library);
// The output root that the library's searches stay out of: ComposeOutputRoot, or "" while no output
// folder is set.
std::string SearchedOutputRoot(const LibraryModel& library);
// The output info line: the output root as the user will find it, with a final "\".
std::string OutputInfoText(const LibraryModel& library);

}  // namespace kitvane
