#include "events/window_events.h"

#include "events/collection_run.h"
#include "events/library_loading.h"
#include "library/library_loader.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

// The library path field's text as a folder, after a capture.
std::string TypedLibraryPath(const Session& session) {
    return WithoutTrailingBackslash(session.library.LibraryPath);
}

}  // namespace

void OnLibraryPathEntered(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    const std::string typed = TypedLibraryPath(session);
    if (!typed.empty())
        LoadFolders(session, ui, {typed});
}

void OnLibraryPathLeft(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    const std::string typed = TypedLibraryPath(session);
    if (!typed.empty() && typed != session.Loaded.Path)
        LoadFolders(session, ui, {typed});
}

void OnOutputFolderEntered(Session& session, SettingsProfile& profile, WindowServices& ui) {
    ui.CaptureControls();
    OnOutputFolderBrowsed(session, profile, ui, session.library.OutputFolder);
}

void OnDestinationEdited(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    UpdateOutputInfo(session.library, ui);
}

RunOutcome OnProcessAllClicked(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    const std::string typed = TypedLibraryPath(session);
    const bool typedIsLoaded = typed == session.Loaded.Path && session.Loaded.Found;
    // An empty field is refused by the run itself, with its own message.
    if (!typed.empty() && !typedIsLoaded && !LoadFolders(session, ui, {typed}))
        return RunOutcome::Refused;
    const RunOutcome outcome =
        session.Collection.empty() ? ProcessAll(session, ui) : ProcessLoadedCollection(session, ui);
    if (outcome == RunOutcome::Stopped) {
        ui.EnableControls(true);
        ui.SetProgressPosition(0);
        ui.SetStatus(kStoppedStatus);
        session.ListShowsLog = true;
    }
    return outcome;
}

}  // namespace kitvane
