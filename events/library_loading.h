#pragma once
// Library folders entering a front end (a drop, a browse, a typed path or a command-line argument), the
// main list that shows the loaded library, and the drop-down of a collection loaded together. Each load
// returns what it shows; the window model and the command line show it.
#include <string>
#include <vector>

#include "session/session.h"

namespace kitvane {

// What a load shows: the main list's rows and the views' captions, the messages that say why a folder is
// no library (a box each, in order), and a collection's libraries for the drop-down (empty when one
// library was loaded, or a library of the collection chosen). found is false when no library was found or
// the library loaded has no groups.
struct LoadShown {
    bool found = false;
    std::vector<std::string> rows;
    std::string kitsCaption;
    std::string instrumentsCaption;
    std::vector<std::string> messages;
    std::vector<std::string> libraryChoices;
};

// Loads the library at path and lists it, forgetting a collection loaded before.
LoadShown LoadLibrary(Session& session, const std::string& path);

// Loads what the user gave (dropped, browsed or typed folders): each folder that is a library, or else
// the libraries below it (the output folder left out); a folder that is neither is loaded as before,
// which says why it is no library. Two or more libraries are a collection: the drop-down lists them and
// the first is loaded. One is loaded as LoadLibrary does.
LoadShown LoadFolders(Session& session, const std::vector<std::string>& folders);

// The drop-down of a collection chose the library at index: it is loaded, the collection kept. Nothing
// is loaded for an index beyond the collection (found false, no rows).
LoadShown OnLibraryChosen(Session& session, int index);

// The views' captions for the library loaded: "Kits (n)" and "Instruments (n)".
std::string KitsCaption(const LibraryModel& library);
std::string InstrumentsCaption(const LibraryModel& library);

// The main list's rows: GroupList or InstrumentList, as ShowInstruments says.
std::vector<std::string> LibraryListRows(const Session& session);

}  // namespace kitvane
