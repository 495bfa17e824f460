/*
 * Converts a list of libraries in one run, each into its own root named by CollectionRootNames. A
 * first pass validates and lists every library and sums the bytes of its stages, so one
 * RunProgress spans the whole collection. A second pass moves each prepared model into
 * session.library, converts it, and adds its counts into one total that becomes session.LastRun.
 */
#include "batch/collection.h"

#include <algorithm>
#include <cstdint>

#include "batch/run_progress.h"
#include "library/enumeration.h"
#include "library/library_loader.h"
#include "library/library_search.h"
#include "text/name_text.h"

namespace kitvane {
namespace {

// name, or the first of "name (2)", "name (3)", ... that no library of this run took, letter case
// ignored; the one returned is then taken.
std::string UnusedName(const std::string& name, std::vector<std::string>& takenUpperCased) {
    std::string candidate = name;
    // Only uppercased names are compared: with "DRUMS" taken, "Drums" becomes "Drums (2)", and
    // with that taken too, "Drums (3)".
    for (int number = 2; std::find(takenUpperCased.begin(), takenUpperCased.end(),
                                   UpperCasedAscii(candidate)) != takenUpperCased.end();
         ++number) {
        candidate = name + " (" + std::to_string(number) + ")";
    }
    takenUpperCased.push_back(UpperCasedAscii(candidate));
    return candidate;
}

// Libraries is not added here; the caller counts it per library.
void AddCounts(RunSummary& total, const RunSummary& library) {
    total.Kits += library.Kits;
    total.Instruments += library.Instruments;
    total.Loops += library.Loops;
    total.OneShotKits += library.OneShotKits;
}

// The library name a folder's load derives.
std::string NameOfLibrary(const std::string& path) {
    // A scratch model with only its path set, so the name comes from the path alone.
    LibraryModel library;
    library.LibraryPath = path;
    DeriveLibraryName(library);
    return library.LibraryName;
}

}  // namespace

std::vector<std::string> CollectionRootNames(const std::vector<std::string>& libraries) {
    std::vector<std::string> taken;
    std::vector<std::string> names;
    for (const std::string& library : libraries)
        names.push_back(IsLibraryFolder(library) ? UnusedName(NameOfLibrary(library), taken)
                                                 : NameOfLibrary(library));
    return names;
}

std::vector<RunOutcome> ProcessCollection(Session& session, RunReport& report,
                                          const std::vector<std::string>& libraries) {
    const std::vector<std::string> names = CollectionRootNames(libraries);
    // Each library is walked once, here, for the bytes of the whole run and for its conversion after.
    std::vector<LibraryModel> models;
    std::vector<LoadFailure> failures;
    std::vector<StageBytes> bytes;
    std::uint64_t toDo = 0;
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        // Each library's model is made afresh: only the output folder is the session's.
        LibraryModel& library = models.emplace_back();
        library.OutputFolder = session.library.OutputFolder;
        library.LibraryPath = libraries[i];
        failures.push_back(ValidateLibrary(library));
        // Set after validation, so the collection's root name is the one kept.
        library.LibraryName = names[i];
        // Forced on, so every library gets a root of its own below the shared output folder.
        library.AddLibrarySubfolder = 1;
        // A refused library is not listed, yet its bytes still join the total.
        if (failures.back() == LoadFailure::None)
            ListLibrary(library, ComposeOutputRoot(library));
        bytes.push_back(BytesOfStages(library.Files, session.options));
        toDo += bytes.back().Total();
    }
    RunProgress progress(report, toDo);

    RunTemplates templates(session.TemplateFolder);
    std::vector<RunOutcome> outcomes;
    RunSummary made{session.library.OutputFolder};
    for (std::size_t i = 0; i < libraries.size() && !report.StopRequested(); ++i) {
        // models[i] is left moved-from; each model is used once.
        session.library = std::move(models[i]);
        report.LibraryBegun({libraries[i], names[i], static_cast<int>(i), static_cast<int>(libraries.size())});
        progress.BeginLibrary(bytes[i]);
        if (failures[i] != LoadFailure::None) {
            report.ShowMessage(LoadFailureMessage(failures[i], libraries[i]));
            outcomes.push_back(RunOutcome::Refused);
            progress.EndLibrary();
            continue;
        }
        // Cleared so that AddCounts adds only this library's counts.
        session.LastRun = {};
        outcomes.push_back(ConvertLibrary(session, report, progress, templates));
        AddCounts(made, session.LastRun);
        // A Stopped library is counted too, since this precedes the break.
        if (outcomes.back() != RunOutcome::Refused)
            ++made.Libraries;
        // The break skips EndLibrary for the stopped library.
        if (outcomes.back() == RunOutcome::Stopped)
            break;
        progress.EndLibrary();
    }
    session.LastRun = made;
    // A stop seen after the last library still ends the run with Stopped.
    if (report.StopRequested())
        report.Stopped(made);
    else
        report.Finished(made);
    return outcomes;
}

}  // namespace kitvane
