#pragma once
// Process All: one run converts the loaded library into drum programs, loops, keygroup programs and
// drum programs of its one-shots below the output root, telling what it does through the run report.
#include "batch/run_progress.h"
#include "convert/program_template.h"
#include "session/run_report.h"
#include "session/session.h"

namespace kitvane {

// How a run ended, for front ends that report it (the command line's exit status).
enum class RunOutcome {
    Finished,                // "****FINISHED****" and "All Done!"
    Refused,                 // no library folder or no output folder
    Stopped,                 // a stage saw a stop request
    EndedByMissingTemplate,  // a keygroup template is missing
};

// What a run without an output folder says.
inline constexpr const char* kNoOutputFolderMessage = "Please set the output folder first";

// Converts the loaded library as the options say, as one walk of its folder at the run's start finds it
// (its kits and instruments listed again), counting what the stages make in session.LastRun
// (emptied as the run starts writing). The run ends with report.Finished or report.Stopped, which
// carry session.LastRun; a refused run says why in a message and ends with neither.
RunOutcome ProcessAll(Session& session, RunReport& report);

// One library's part of a run, for ProcessAll and a collection run: its checks, Began, its stages, the
// account of what it passed over and LibraryFinished; neither Finished nor Stopped. The library is
// converted as the run's walk listed it (ListLibrary, outside its output root). templates are the run's,
// read once for all its libraries.
RunOutcome ConvertLibrary(Session& session, RunReport& report, RunProgress& progress, RunTemplates& templates);

}  // namespace kitvane
