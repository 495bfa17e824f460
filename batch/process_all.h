#pragma once
// Process All: one run converts the loaded library into drum programs, loops, keygroup programs and
// drum programs of its one-shots below the output root, reporting through the window services.
#include "session/session.h"
#include "session/window_services.h"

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

// The status line after a finished run.
inline constexpr const char* kAllDoneStatus = "All Done!";

// Counts what the stages make in session.LastRun, emptied as the run starts writing.
RunOutcome ProcessAll(Session& session, WindowServices& ui);

// Process All after the controls are captured: converts the loaded library as the options say.
RunOutcome ConvertLibrary(Session& session, WindowServices& ui);

}  // namespace kitvane
