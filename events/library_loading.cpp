/*
 * Turns the folders a user gives into a library loaded in the session and into what the window
 * shows of it. Every load ends in LoadOneLibrary, which sets the library path, validates and lists
 * the library, records in session.Loaded whether it was found, and gathers the rows, captions and
 * failure messages. LoadLibrary and LoadFolders decide whether session.Collection is cleared or
 * replaced, and OnLibraryChosen loads one member of a kept collection.
 */
#include "events/library_loading.h"

#include <algorithm>

#include "library/enumeration.h"
#include "library/library_loader.h"
#include "library/library_search.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

// Loads one library and lists it; a collection loaded together stays as it is.
LoadShown LoadOneLibrary(Session& session, const std::string& path) {
    LibraryModel& library = session.library;
    library.LibraryPath = WithoutTrailingBackslash(path);
    // Each load starts in the kits view, so the rows gathered below come from GroupList.
    library.ShowInstruments = 0;
    // The library counts as not found until validation says otherwise.
    session.Loaded = {library.LibraryPath, false};
    const LoadFailure failure = ValidateLibrary(library);
    // Only a library that passes validation is listed; a failed one keeps whatever lists it had.
    if (failure == LoadFailure::None)
        ListLibrary(library, SearchedOutputRoot(library));
    LoadShown shown;
    // The same result goes both into the session and into what is returned.
    session.Loaded.Found = shown.found = failure == LoadFailure::None;
    if (!session.Loaded.Found) {
        // No library is loaded: the name of the one before would name the destination.
        library.LibraryName = LibraryModel{}.LibraryName;
        shown.messages.push_back(LoadFailureMessage(failure, library.LibraryPath));
    }
    shown.rows = LibraryListRows(session);
    shown.kitsCaption = KitsCaption(library);
    shown.instrumentsCaption = InstrumentsCaption(library);
    return shown;
}

}  // namespace

std::string KitsCaption(const LibraryModel& library) {
    return "Kits (" + std::to_string(library.GroupList.size()) + ")";
}

std::string InstrumentsCaption(const LibraryModel& library) {
    return "Instruments (" + std::to_string(library.InstrumentList.size()) + ")";
}

LoadShown LoadLibrary(Session& session, const std::string& path) {
    session.Collection.clear();
    return LoadOneLibrary(session, path);
}

LoadShown LoadFolders(Session& session, const std::vector<std::string>& folders) {
    std::vector<std::string> libraries;
    std::vector<std::string> messages;
    LoadShown shown;
    for (const std::string& given : folders) {
        const std::string folder = WithoutTrailingBackslash(given);
        if (IsLibraryFolder(folder)) {
            libraries.push_back(folder);
            continue;
        }
        const std::vector<std::string> below =
            FindLibraries(folder, WithoutTrailingBackslash(session.library.OutputFolder));
        if (below.empty()) {
            // This load clears Collection and leaves its reason in messages; shown itself is
            // replaced or reset further down.
            shown = LoadLibrary(session, folder);  // says why the folder is no library
            messages.insert(messages.end(), shown.messages.begin(), shown.messages.end());
        }
        libraries.insert(libraries.end(), below.begin(), below.end());
    }
    // A single library forgets any earlier collection, as a plain load does.
    if (libraries.size() == 1) {
        shown = LoadLibrary(session, libraries.front());
    } else if (libraries.size() > 1) {
        // The collection is stored before its first member loads, so drop-down choice 0 matches
        // the library shown.
        session.Collection = std::move(libraries);
        shown = LoadOneLibrary(session, session.Collection.front());
        shown.libraryChoices = LibraryChoiceNames(session.Collection);
    } else {
        shown.found = false;
        // With two plain folders and no library found, messages already holds both reasons;
        // clearing here keeps the second from appearing twice.
        shown.messages.clear();  // each said already
    }
    messages.insert(messages.end(), shown.messages.begin(), shown.messages.end());
    shown.messages = std::move(messages);
    return shown;
}

LoadShown OnLibraryChosen(Session& session, int index) {
    // An index outside the collection returns a default LoadShown: found is false and there are no
    // rows.
    if (index < 0 || static_cast<std::size_t>(index) >= session.Collection.size())
        return {};
    return LoadOneLibrary(session, session.Collection[static_cast<std::size_t>(index)]);
}

std::vector<std::string> LibraryListRows(const Session& session) {
    // Any ShowInstruments value other than 1 shows the groups.
    if (session.library.ShowInstruments != 1)
        return session.library.GroupList;
    std::vector<std::string> rows;
    for (const auto& entry : session.library.InstrumentList)
        rows.push_back(InstrumentRowText(entry));
    return rows;
}

}  // namespace kitvane
