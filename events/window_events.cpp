/*
 * Connects the main window's field, Enter and Process All events to the loading and run helpers.
 * Each handler first calls CaptureControls so that the session holds what the fields show, and
 * only then reads the session. The library path is trimmed of a trailing backslash before it is
 * compared with session.Loaded.Path, so "Lib\" and "Lib" count as the same folder.
 */
#include "events/window_events.h"

#include "events/collection_run.h"
#include "events/library_loading.h"
#include "events/window_run_report.h"
#include "library/library_loader.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

// The library path field's text as a folder, after a capture.
std::string TypedLibraryPath(const Session& session) {
    return WithoutTrailingBackslash(session.library.LibraryPath);
}

}  // namespace

// Loads even when the typed folder equals the one loaded last, so Enter can reload it.
void OnLibraryPathEntered(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    const std::string typed = TypedLibraryPath(session);
    if (!typed.empty())
        LoadFolders(session, ui, {typed});
}

void OnLibraryPathLeft(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    const std::string typed = TypedLibraryPath(session);
    // The comparison with Loaded.Path stops a repeated load, and a repeated failure message, each
    // time the focus leaves the field.
    if (!typed.empty() && typed != session.Loaded.Path)
        LoadFolders(session, ui, {typed});
}

void OnOutputFolderEntered(Session& session, SettingsProfile& profile, WindowServices& ui) {
    ui.CaptureControls();
    OnOutputFolderBrowsed(session, profile, ui, session.library.OutputFolder);
}

void OnDestinationEdited(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    ui.SetOutputInfo(OutputInfoText(session.library));
}

RunOutcome OnProcessAllClicked(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    const std::string typed = TypedLibraryPath(session);
    // A path that matches the last load but had no groups found counts as not loaded, so it is
    // tried again before the run.
    const bool typedIsLoaded = typed == session.Loaded.Path && session.Loaded.Found;
    // An empty field is refused by the run itself, with its own message.
    if (!typed.empty() && !typedIsLoaded && !LoadFolders(session, ui, {typed}))
        return RunOutcome::Refused;
    // Clears any earlier Stop before the run starts, so a stale request cannot end the new run at
    // once.
    ui.ClearStopRequest();
    // A loaded collection takes the collection path and skips the single-library run below.
    if (!session.Collection.empty())
        return ProcessLoadedCollection(session, ui);
    WindowRunReport report(ui);
    const RunOutcome outcome = ProcessAll(session, report);
    if (outcome == RunOutcome::EndedByMissingTemplate)
        ui.EnableControls(true);
    // Only a finished or stopped run leaves its log in the main list; a refused run or one ended
    // by a missing template does not.
    if (outcome == RunOutcome::Finished || outcome == RunOutcome::Stopped)
        session.ListShowsLog = true;
    return outcome;
}

}  // namespace kitvane
