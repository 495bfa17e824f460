#include "events/library_loading.h"

#include <algorithm>

#include "library/enumeration.h"
#include "library/library_loader.h"
#include "library/library_search.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

// Loads one library and lists it; a collection loaded together stays as it is.
bool LoadOneLibrary(Session& session, WindowServices& ui, const std::string& path) {
    LibraryModel& library = session.library;
    library.LibraryPath = WithoutTrailingBackslash(path);
    library.ShowInstruments = 0;
    // Known as loaded before validation speaks, so a window that sees its field lose the focus to the
    // failure message does not load the same folder again.
    session.Loaded = {library.LibraryPath, false};
    LoadFailure failure = LoadFailure::None;
    {
        WaitCursor wait(ui);
        failure = ValidateLibrary(library);
        EnumerateInstruments(library);
    }
    session.Loaded.Found = failure == LoadFailure::None;
    if (!session.Loaded.Found) {
        // No library is loaded: the name of the one before would name the destination.
        library.LibraryName = LibraryModel{}.LibraryName;
        ui.ShowMessage(LoadFailureMessage(failure, library.LibraryPath));
    }
    ui.SetOutputInfo(OutputInfoText(library));
    ui.PushMembers();
    ui.SetProgressRange(static_cast<int>(library.GroupList.size()));
    ui.SetProgressPosition(0);
    FillLibraryList(session, ui);
    ui.SetViewCaptions("Kits (" + std::to_string(library.GroupList.size()) + ")",
                       "Instruments (" + std::to_string(library.InstrumentList.size()) + ")");
    return session.Loaded.Found;
}

}  // namespace

bool LoadLibrary(Session& session, WindowServices& ui, const std::string& path) {
    if (!session.Collection.empty()) {
        session.Collection.clear();
        ui.SetLibraryChoices({}, -1, "");
    }
    return LoadOneLibrary(session, ui, path);
}

bool LoadFolders(Session& session, WindowServices& ui, const std::vector<std::string>& folders) {
    std::vector<std::string> libraries;
    for (const std::string& given : folders) {
        const std::string folder = WithoutTrailingBackslash(given);
        if (IsLibraryFolder(folder)) {
            libraries.push_back(folder);
            continue;
        }
        std::vector<std::string> below;
        {
            WaitCursor wait(ui);
            below = FindLibraries(folder, WithoutTrailingBackslash(session.library.OutputFolder));
        }
        if (below.empty())
            LoadLibrary(session, ui, folder);  // says why the folder is no library
        libraries.insert(libraries.end(), below.begin(), below.end());
    }
    if (libraries.empty())
        return false;
    if (libraries.size() == 1)
        return LoadLibrary(session, ui, libraries.front());
    const std::vector<std::string> names = LibraryChoiceNames(libraries);
    session.Collection = std::move(libraries);
    ui.SetLibraryChoices(names, 0, std::to_string(names.size()) + " libraries");
    return LoadOneLibrary(session, ui, session.Collection.front());
}

void OnLibraryChosen(Session& session, WindowServices& ui, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= session.Collection.size())
        return;
    ui.CaptureControls();
    LoadOneLibrary(session, ui, session.Collection[static_cast<std::size_t>(index)]);
}

void FillLibraryList(Session& session, WindowServices& ui) {
    ui.ClearMainList();
    ui.ClearWavesList();
    if (session.library.ShowInstruments == 1) {
        for (const auto& entry : session.library.InstrumentList)
            ui.AddMainRow(InstrumentRowText(entry));
    } else {
        for (const auto& group : session.library.GroupList)
            ui.AddMainRow(group);
    }
}

}  // namespace kitvane
