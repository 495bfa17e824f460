#include "events/library_loading.h"

#include "library/enumeration.h"
#include "library/library_loader.h"
#include "text/path_operations.h"

namespace kitvane {

bool LoadLibrary(Session& session, WindowServices& ui, const std::string& path) {
    LibraryModel& library = session.library;
    library.LibraryPath = WithoutTrailingBackslash(path);
    library.ShowInstruments = 0;
    // Known as loaded before validation speaks, so a window that sees its field lose the focus to the
    // failure message does not load the same folder again.
    session.Loaded = {library.LibraryPath, false};
    session.Loaded.Found = ValidateLibrary(session, ui);
    EnumerateInstruments(library, ui);
    ui.PushMembers();
    ui.SetProgressRange(static_cast<int>(library.GroupList.size()));
    ui.SetProgressPosition(0);
    FillLibraryList(session, ui);
    ui.SetViewCaptions("Kits (" + std::to_string(library.GroupList.size()) + ")",
                       "Instruments (" + std::to_string(library.InstrumentList.size()) + ")");
    return session.Loaded.Found;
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
    session.ListShowsLog = false;
}

}  // namespace kitvane
