#pragma once
// The keygroup stage of a run: every instrument becomes one keygroup program below \Keygroups.
#include <string>

#include "batch/stage_outcome.h"
#include "convert/passed_over.h"
#include "convert/program_template.h"
#include "convert/rerun_index.h"
#include "session/library_model.h"
#include "session/run_summary.h"
#include "batch/run_progress.h"
#include "session/run_report.h"

namespace kitvane {

// Converts every instrument, ordered first, into a program below outputRoot + "\Keygroups", copying its
// samples and a preview beside it, from the run's keygroup templates. Ends the run when one of them is
// missing (after saying so) or when a stop is requested before an instrument or a keygroup; the
// instrument in progress is then not written.
// Counts each program written in made.Instruments; samples it passes over are added to passedOver.
// index, the run's rerun index (null when the run keeps none), vouches for what an earlier run wrote
// and records what this one writes.
StageOutcome RunKeygroupStage(LibraryModel& library, RunReport& report, RunProgress& progress,
                              RunTemplates& templates, const std::string& libraryPath, const std::string& outputRoot,
                              int keygroupVolume, int noteRelease, RunSummary& made,
                              PassedOverList& passedOver, RerunIndex* index = nullptr);

}  // namespace kitvane
