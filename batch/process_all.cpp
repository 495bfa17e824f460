#include "batch/process_all.h"

#include "batch/drum_stage.h"
#include "batch/keygroup_stage.h"
#include "batch/loop_stage.h"
#include "batch/one_shot_stage.h"
#include "convert/expansion.h"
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

}  // namespace

RunOutcome ProcessAll(Session& session, RunReport& report) {
    const StageBytes bytes = BytesOfStages(session.library.LibraryPath, session.options);
    RunProgress progress(report, bytes.Total());
    progress.BeginLibrary(bytes);
    const RunOutcome outcome = ConvertLibrary(session, report, progress);
    if (outcome == RunOutcome::Finished)
        report.Finished(session.LastRun);
    else if (outcome == RunOutcome::Stopped)
        report.Stopped(session.LastRun);
    return outcome;
}

RunOutcome ConvertLibrary(Session& session, RunReport& report, RunProgress& progress) {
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
    DropWhatLiesInside(session.library, outputRoot);
    report.Began(outputRoot);

    PassedOverList passedOver;
    if (options.BuildKit) {
        if (RunDrumStage(session, report, progress, outputRoot, passedOver) == StageOutcome::EndedRun)
            return EndedRun(report);
    }
    const std::string& executableFolder = session.TemplateFolder;
    if (options.CopyLoops && platform::PathExists(library.LibraryPath + "\\Samples\\Loops")) {
        if (RunLoopStage(report, progress, library.LibraryPath, outputRoot, options.AddBPM != 0,
                         session.LastRun, passedOver) == StageOutcome::EndedRun) {
            return EndedRun(report);
        }
    }
    if (options.CreateKeygroups) {
        if (RunKeygroupStage(session.library, report, progress, library.LibraryPath, outputRoot,
                             executableFolder, options.KeygroupVolume, options.NoteRelease, session.LastRun,
                             passedOver) == StageOutcome::EndedRun) {
            return EndedRun(report);
        }
    }
    if (options.OneShots && platform::PathExists(library.LibraryPath + "\\Samples\\One Shots")) {
        if (RunOneShotStage(session, report, progress, outputRoot, passedOver) == StageOutcome::EndedRun)
            return EndedRun(report);
    }

    if (options.Expansion)
        WriteExpansion(library.LibraryName, FindArtworkFiles(library.LibraryPath), outputRoot, report);

    progress.EndLibrary();
    for (const PassedOverSample& sample : passedOver)
        report.PassedOver(sample);
    report.LibraryFinished();
    return RunOutcome::Finished;
}

}  // namespace kitvane
