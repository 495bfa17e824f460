#pragma once
// A library folder entering a front end (a drop, a browse or a command-line argument), and the main
// list that shows it.
#include <string>

#include "session/session.h"
#include "session/window_services.h"

namespace kitvane {

// Loads the folder at path (a drop, a browse, a typed path or a command-line argument) and lists it;
// false, with the failure message shown, when the folder holds no groups.
bool LoadLibrary(Session& session, WindowServices& ui, const std::string& path);
// Refills the main list from GroupList or InstrumentList, as ShowInstruments says.
void FillLibraryList(Session& session, WindowServices& ui);

}  // namespace kitvane
