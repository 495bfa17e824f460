#pragma once
// Library folders entering a front end (a drop, a browse, a typed path or a command-line argument), the
// main list that shows the loaded library, and the drop-down of a collection loaded together.
#include <string>
#include <vector>

#include "session/session.h"
#include "session/window_services.h"

namespace kitvane {

// Loads the library at path and lists it, forgetting a collection loaded before; false, with the failure
// message shown, when the folder holds no groups.
bool LoadLibrary(Session& session, WindowServices& ui, const std::string& path);

// Loads what the user gave (dropped, browsed or typed folders): each folder that is a library, or else
// the libraries below it (the output folder left out); a folder that is neither is loaded as before,
// which says why it is no library. Two or more libraries are a collection: the drop-down lists them with
// their count and the first is loaded. One is loaded as LoadLibrary does. False when no library was
// found or the library loaded has no groups.
bool LoadFolders(Session& session, WindowServices& ui, const std::vector<std::string>& folders);

// The drop-down of a collection chose the library at index: it is loaded, the collection kept.
void OnLibraryChosen(Session& session, WindowServices& ui, int index);

// Refills the main list from GroupList or InstrumentList, as ShowInstruments says.
void FillLibraryList(Session& session, WindowServices& ui);

}  // namespace kitvane
