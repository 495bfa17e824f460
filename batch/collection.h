#pragma once
// A run over a collection of libraries: each converted by Process All's rules, one after another, into
// a root of its own below the output folder.
#include <string>
#include <vector>

#include "batch/process_all.h"
#include "session/run_report.h"
#include "session/session.h"

namespace kitvane {

// Converts each of libraries (library folders, as path text) into OutputFolder + "\" + its name,
// whatever AddLibrarySubfolder says; a second library of a name already taken (letter case ignored, as
// the disks of an MPC ignore it) goes to "<name> (2)", and so on (CollectionRootNames). Each library's
// log begins with LibraryBegun. A library that is refused or ended by a missing template does not stop
// the others; a stop request ends the run after the program in progress. The progress spans the bytes
// of all the libraries. session.LastRun then counts what all of them made, below OutputFolder, with the
// libraries that were not refused, and the run ends with Finished or Stopped. Returns the outcome of
// each library run, in order: none for those that a stop left unconverted.
std::vector<RunOutcome> ProcessCollection(Session& session, RunReport& report,
                                          const std::vector<std::string>& libraries);

// The name of each library's root below the output folder in a collection run: its library name, the
// second of a name already taken "<name> (2)", and so on, letter case ignored.
std::vector<std::string> CollectionRootNames(const std::vector<std::string>& libraries);

}  // namespace kitvane
