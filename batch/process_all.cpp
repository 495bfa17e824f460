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
RunOutcome EndedRun(WindowServices& ui) {
    if (ui.StopRequested())
        return RunOutcome::Stopped;
    ui.EnableControls(true);
    return RunOutcome::EndedByMissingTemplate;
}

// The run's account, just before its end: the layers it put on pads of their own and what it passed
// over, each part under its heading when it holds anything.
void ListAccount(const PassedOverList& account, WindowServices& ui) {
    for (const AccountPart& part : AccountParts(account)) {
        ui.AddMainRow(part.heading);
        for (const std::string& line : part.lines)
            ui.AppendLog(line);
    }
}

}  // namespace

RunOutcome ProcessAll(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    ui.ClearStopRequest();
    return ConvertLibrary(session, ui);
}

RunOutcome ConvertLibrary(Session& session, WindowServices& ui) {
    const LibraryModel& library = session.library;
    const ConversionOptions& options = session.options;
    if (library.LibraryPath.empty()) {
        ui.ShowMessage(
            "Please Drag and Drop Maschine Expansion library (a single Expansion) folder to this dialog");
        return RunOutcome::Refused;
    }
    if (library.OutputFolder.empty()) {
        ui.ShowMessage(kNoOutputFolderMessage);
        return RunOutcome::Refused;
    }
    const std::string outputRoot = ComposeOutputRoot(library);
    session.LastRun = RunSummary{outputRoot};
    platform::CreateFolders(outputRoot, platform::PathKind::Folder);
    // A run that could write nothing would still end with "All Done!"; say instead that it can't start.
    if (!AcceptsFiles(outputRoot)) {
        ui.ShowMessage("Can't write into the output folder\r\n" + outputRoot);
        return RunOutcome::Refused;
    }
    DropWhatLiesInside(session.library, outputRoot);
    ui.EnableControls(false);

    PassedOverList passedOver;
    if (options.BuildKit) {
        ui.SetStatus("Creating Drum Kits...");
        if (RunDrumStage(session, ui, outputRoot, passedOver) == StageOutcome::EndedRun)
            return EndedRun(ui);
    }
    const std::string& executableFolder = session.TemplateFolder;
    if (options.CopyLoops && platform::PathExists(library.LibraryPath + "\\Samples\\Loops")) {
        if (RunLoopStage(ui, library.LibraryPath, outputRoot, options.AddBPM != 0, session.LastRun,
                         passedOver) == StageOutcome::EndedRun) {
            return EndedRun(ui);
        }
    }
    if (options.CreateKeygroups) {
        if (RunKeygroupStage(session.library, ui, library.LibraryPath, outputRoot, executableFolder,
                             options.KeygroupVolume, options.NoteRelease, session.LastRun,
                             passedOver) == StageOutcome::EndedRun) {
            return EndedRun(ui);
        }
    }
    if (options.OneShots && platform::PathExists(library.LibraryPath + "\\Samples\\One Shots")) {
        if (RunOneShotStage(session, ui, outputRoot, passedOver) == StageOutcome::EndedRun)
            return EndedRun(ui);
    }

    if (options.Expansion)
        WriteExpansion(library.LibraryName, FindArtworkFiles(library.LibraryPath), outputRoot, ui);

    ui.EnableControls(true);
    ui.SetProgressPosition(0);
    ListAccount(passedOver, ui);
    ui.AppendLog("****FINISHED****");
    ui.SetStatus(kAllDoneStatus);
    session.ListShowsLog = true;
    return RunOutcome::Finished;
}

}  // namespace kitvane
