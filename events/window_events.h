#pragma once
// What both windows do when the user types into the main window's fields, starts a run or stops it.
// Neither Enter nor Escape closes the window: Enter in a field acts on that field, and a run is stopped
// by the Stop button or by closing the window, both of which raise the window's stop request.
#include "batch/process_all.h"
#include "events/settings_profile.h"
#include "session/session.h"
#include "session/window_services.h"

namespace kitvane {

// Enter in the library path field: captures the controls and loads the typed folder as a drop does (a
// folder of libraries as a collection). An empty field loads nothing.
void OnLibraryPathEntered(Session& session, WindowServices& ui);

// The library path field lost the focus: captures the controls and loads the typed folder when it is
// not the one loaded last, so leaving a field whose folder failed to load does not say so again.
void OnLibraryPathLeft(Session& session, WindowServices& ui);

// Enter in the output folder field: takes the typed folder as a confirmed browse does (one trailing "\"
// removed, written to "OutLib", the output info updated, the members pushed).
void OnOutputFolderEntered(Session& session, SettingsProfile& profile, WindowServices& ui);

// The output folder field or the library name was edited: captures the controls, and the output info
// line shows where a run would now write.
void OnDestinationEdited(Session& session, WindowServices& ui);

// Process All. A typed library path that is not the library loaded with its groups found is loaded
// first; when that load fails the run is refused, the load having said why. A collection loaded is
// converted whole (ProcessLoadedCollection). A stopped run gives the window back: the controls on, the
// progress bar empty, the status "Stopped", the log kept until the next selection. What the run made is
// in session.LastRun.
RunOutcome OnProcessAllClicked(Session& session, WindowServices& ui);

}  // namespace kitvane
