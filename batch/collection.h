#pragma once
// A run over a collection of libraries: each converted by Process All's rules, one after another, into
// a root of its own below the output folder.
#include <string>
#include <vector>

#include "batch/process_all.h"
#include "session/session.h"
#include "session/window_services.h"

namespace kitvane {

// Converts each of libraries (library folders, as path text) into OutputFolder + "\" + its name,
// whatever AddLibrarySubfolder says; a second library of a name already taken (letter case ignored, as
// the disks of an MPC ignore it) goes to "<name> (2)", and so on. Each library's log begins with a line
// naming it. A library that is refused or ended by a missing template does not stop the others; a stop
// request ends the run after the program in progress. session.LastRun then counts what all of them made,
// below OutputFolder, with the libraries that were not refused. Returns the outcome of each library run,
// in order: none for those that a stop left unconverted.
std::vector<RunOutcome> ProcessCollection(Session& session, WindowServices& ui,
                                          const std::vector<std::string>& libraries);

// The line that begins a library's log in a collection run.
std::string LibraryLogLine(const std::string& libraryPath);

}  // namespace kitvane
