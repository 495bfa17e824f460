/*
 * Runs the loaded collection through ProcessCollection and folds its outcomes, one per library,
 * into one outcome for the whole run. The output folder is checked first, and the selected library
 * model is saved and put back afterwards, whatever the processing left in session.library.
 */
#include "events/collection_run.h"

#include <algorithm>
#include <vector>

#include "batch/collection.h"
#include "library/library_loader.h"

namespace kitvane {
namespace {

RunOutcome CollectionOutcome(const std::vector<RunOutcome>& outcomes, bool stopped) {
    const auto any = [&](RunOutcome outcome) {
        return std::find(outcomes.begin(), outcomes.end(), outcome) != outcomes.end();
    };
    // A stop request outranks every other outcome, even when some libraries finished before it.
    if (stopped || any(RunOutcome::Stopped))
        return RunOutcome::Stopped;
    if (any(RunOutcome::EndedByMissingTemplate))
        return RunOutcome::EndedByMissingTemplate;
    // Refused only when no library finished: {Refused, Finished} gives Finished, and an empty list
    // gives Refused.
    return any(RunOutcome::Finished) ? RunOutcome::Finished : RunOutcome::Refused;
}

}  // namespace

RunOutcome ProcessLoadedCollection(Session& session, RunReport& report) {
    if (session.library.OutputFolder.empty()) {
        report.ShowMessage(kNoOutputFolderMessage);
        return RunOutcome::Refused;
    }
    const LibraryModel selected = session.library;
    const std::vector<RunOutcome> outcomes = ProcessCollection(session, report, session.Collection);
    session.library = selected;
    return CollectionOutcome(outcomes, report.StopRequested());
}

}  // namespace kitvane
