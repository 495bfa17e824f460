#pragma once
// Process All over the collection that a window loaded: every library converted in one run, with one
// progress bar for the whole collection and the status line naming the library in work.
#include "batch/process_all.h"
#include "session/session.h"
#include "session/window_services.h"

namespace kitvane {

// Converts session.Collection with the captured options, each library into a root of its own below the
// output folder, shown as WindowRunReport shows a run. Afterwards the library selected before is loaded
// again, unchanged, and session.LastRun counts what the whole collection made. Stopped when a stop
// request ended it; else EndedByMissingTemplate when a library was; Finished when any library finished;
// Refused when all were (or there is no output folder, said in a box).
RunOutcome ProcessLoadedCollection(Session& session, WindowServices& ui);

}  // namespace kitvane
