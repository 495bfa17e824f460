#pragma once
// Process All over the collection that a window loaded: every library converted in one run, with one
// progress bar for the whole collection and the status line naming the library in work.
#include "batch/process_all.h"
#include "session/session.h"

namespace kitvane {

// Converts session.Collection with the session's options, each library into a root of its own below the
// output folder, reported to report (the window's: events/window_run_report.h). Afterwards the library selected before is loaded
// again, unchanged, and session.LastRun counts what the whole collection made. Stopped when a stop
// request ended it; else EndedByMissingTemplate when a library was; Finished when any library finished;
// Refused when all were (or there is no output folder, said in a box).
RunOutcome ProcessLoadedCollection(Session& session, RunReport& report);

}  // namespace kitvane
