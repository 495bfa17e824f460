#pragma once
// Process All over the collection that a window loaded: every library converted in one run, with one
// progress bar for the whole collection and the status line naming the library in work.
#include "batch/process_all.h"
#include "session/session.h"
#include "session/window_services.h"

namespace kitvane {

// Converts session.Collection with the captured options, each library into a root of its own below the
// output folder. What a library's run would show in a box (such as why it was refused) goes into the
// log, so no box stops the run; the list keeps the log of every library, and the controls stay off
// from the first library to the last. Afterwards the library selected before is loaded again,
// unchanged, and session.LastRun counts what the whole collection made. Stopped when a stop request ended it; else EndedByMissingTemplate when a library
// was; Finished when any library finished; Refused when all were (or there is no output folder, said
// in a box).
RunOutcome ProcessLoadedCollection(Session& session, WindowServices& ui);

// The range of the progress bar during a collection run.
inline constexpr int kCollectionBarRange = 1000;

// Where the bar stands: the bytes of the libraries done, and of the library in work the share that its
// stage's bar (position of range) has done; by libraries when the collection holds no bytes.
int CollectionBarPosition(const CollectionProgress& progress, int position, int range);

}  // namespace kitvane
