#include "batch/process_all.h"

#include <optional>

#include "batch/drum_stage.h"
#include "batch/keygroup_stage.h"
#include "batch/loop_stage.h"
#include "batch/one_shot_stage.h"
#include "convert/expansion.h"
#include "convert/rerun_index.h"
#include "library/enumeration.h"
#include "library/library_loader.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

// Whether a file can be made in the folder: a trial file that is never published leaves no trace.
bool AcceptsFiles(const std::string& folder) {
    return platform::CreateOutputFile(folder + "\\.kitvane-write-test") != nullptr;
}

// A stage that ended the run did so for a stop request or, in the keygroup stage, a missing template.
RunOutcome EndedRun(const RunReport& report) {
    return report.StopRequested() ? RunOutcome::Stopped : RunOutcome::EndedByMissingTemplate;
}

// Runs each stage the options ask for, recording in index which of them ran to their end. The outcome of
// a stage that ended the run, none when all ran.
std::optional<RunOutcome> RunStages(Session& session, RunReport& report, RunProgress& progress,
                                    RunTemplates& templates, const std::string& outputRoot, RerunIndex& index,
                                    PassedOverList& passedOver) {
    const LibraryModel& library = session.library;
    const ConversionOptions& options = session.options;
    const auto ran = [&index](StageOutcome outcome) {
        if (outcome == StageOutcome::RanToEnd)
            index.StageRanToEnd();
        return outcome != StageOutcome::EndedRun;
    };
    if (options.BuildKit) {
        index.BeginStage(RunStage::DrumKits);
        if (!ran(RunDrumStage(session, report, progress, templates, outputRoot, passedOver, &index)))
            return EndedRun(report);
    }
    if (options.CopyLoops && library.Files.Has(kLoopsFolder)) {
        index.BeginStage(RunStage::Loops);
        if (!ran(RunLoopStage(report, progress, library.Files, outputRoot, options.AddBPM != 0,
                              session.LastRun, passedOver, &index)))
            return EndedRun(report);
    }
    if (options.CreateKeygroups) {
        index.BeginStage(RunStage::Keygroups);
        if (!ran(RunKeygroupStage(session.library, report, progress, templates, library.LibraryPath,
                                  outputRoot, options.KeygroupVolume, options.NoteRelease,
                                  session.LastRun, passedOver, &index)))
            return EndedRun(report);
    }
    if (options.OneShots && library.Files.Has(kOneShotsFolder)) {
        index.BeginStage(RunStage::OneShots);
        if (!ran(RunOneShotStage(session, report, progress, templates, outputRoot, passedOver, &index)))
            return EndedRun(report);
    }
    return std::nullopt;
}

}  // namespace

RunOutcome ProcessAll(Session& session, RunReport& report) {
    LibraryModel& library = session.library;
    if (!library.LibraryPath.empty() && !library.OutputFolder.empty())
        ListLibrary(library, ComposeOutputRoot(library));
    const StageBytes bytes = BytesOfStages(library.Files, session.options);
    RunProgress progress(report, bytes.Total());
    progress.BeginLibrary(bytes);
    RunTemplates templates(session.TemplateFolder);
    const RunOutcome outcome = ConvertLibrary(session, report, progress, templates);
    if (outcome == RunOutcome::Finished)
        report.Finished(session.LastRun);
    else if (outcome == RunOutcome::Stopped)
        report.Stopped(session.LastRun);
    return outcome;
}

RunOutcome ConvertLibrary(Session& session, RunReport& report, RunProgress& progress, RunTemplates& templates) {
    const LibraryModel& library = session.library;
    const ConversionOptions& options = session.options;
    if (library.LibraryPath.empty()) {
        report.ShowMessage(
            "Please Drag and Drop Maschine Expansion library (a single Expansion) folder to this dialog");
        return RunOutcome::Refused;
    }
    if (library.OutputFolder.empty()) {
        report.ShowMessage(kNoOutputFolderMessage);
        return RunOutcome::Refused;
    }
    const std::string outputRoot = ComposeOutputRoot(library);
    session.LastRun = RunSummary{outputRoot};
    platform::CreateFolders(outputRoot, platform::PathKind::Folder);
    // A run that could write nothing would still end with "All Done!"; say instead that it can't start.
    if (!AcceptsFiles(outputRoot)) {
        report.ShowMessage("Can't write into the output folder\r\n" + outputRoot);
        return RunOutcome::Refused;
    }
    report.Began(outputRoot);

    PassedOverList passedOver;
    RerunIndex index(outputRoot, session.FullCheck, &library.Files);
    const std::optional<RunOutcome> ended = RunStages(session, report, progress, templates, outputRoot, index, passedOver);
    if (!ended && options.Expansion)
        WriteExpansion(library.LibraryName, ArtworkFiles(library.Files), outputRoot, report, &index);
    // Written whether the run ends or not, with what it finished.
    index.Finish();
    if (ended)
        return *ended;

    progress.EndLibrary();
    for (const PassedOverSample& sample : passedOver)
        report.PassedOver(sample);
    report.LibraryFinished();
    return RunOutcome::Finished;
}

}  // namespace kitvane
