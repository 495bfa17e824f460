#include "batch/collection.h"

#include <algorithm>
#include <cstdint>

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
    for (int number = 2; std::find(takenUpperCased.begin(), takenUpperCased.end(),
                                   UpperCasedAscii(candidate)) != takenUpperCased.end();
         ++number) {
        candidate = name + " (" + std::to_string(number) + ")";
    }
    takenUpperCased.push_back(UpperCasedAscii(candidate));
    return candidate;
}

void AddCounts(RunSummary& total, const RunSummary& library) {
    total.Kits += library.Kits;
    total.Instruments += library.Instruments;
    total.Loops += library.Loops;
    total.OneShotKits += library.OneShotKits;
}

}  // namespace

std::string LibraryLogLine(const std::string& libraryPath) {
    return "****Library: " + libraryPath + "****";
}

std::vector<RunOutcome> ProcessCollection(Session& session, WindowServices& ui,
                                          const std::vector<std::string>& libraries) {
    ui.CaptureControls();
    ui.ClearStopRequest();
    std::vector<std::uint64_t> bytes;
    for (const std::string& library : libraries)
        bytes.push_back(BytesBelow(library));
    CollectionProgress progress{0, static_cast<int>(libraries.size()), 0, 0};
    for (const std::uint64_t size : bytes)
        progress.bytesTotal += size;

    std::vector<std::string> namesTaken;
    std::vector<RunOutcome> outcomes;
    RunSummary made{session.library.OutputFolder};
    for (std::size_t i = 0; i < libraries.size() && !ui.StopRequested(); ++i) {
        progress.library = static_cast<int>(i);
        progress.libraryBytes = bytes[i];
        ui.SetCollectionProgress(progress);
        ui.AppendLog(LibraryLogLine(libraries[i]));
        LibraryModel& library = session.library;
        library.LibraryPath = libraries[i];
        library.ShowInstruments = 0;
        if (!ValidateLibrary(session, ui)) {
            outcomes.push_back(RunOutcome::Refused);
            continue;
        }
        EnumerateInstruments(library, ui);
        library.LibraryName = UnusedName(library.LibraryName, namesTaken);
        library.AddLibrarySubfolder = 1;
        session.LastRun = {};
        outcomes.push_back(ConvertLibrary(session, ui));
        AddCounts(made, session.LastRun);
        if (outcomes.back() != RunOutcome::Refused)
            ++made.Libraries;
        if (outcomes.back() == RunOutcome::Stopped)
            break;
        progress.bytesDone += bytes[i];
    }
    session.LastRun = made;
    progress.library = static_cast<int>(libraries.size());
    progress.libraryBytes = 0;
    ui.SetCollectionProgress(progress);
    return outcomes;
}

}  // namespace kitvane
