#pragma once
// The drum stage of a run: every group of the library becomes one drum program of 128 pads, with its
// samples copied beside it and its preview decoded into [Previews].
#include <string>

#include "batch/stage_outcome.h"
#include "convert/passed_over.h"
#include "convert/program_template.h"
#include "convert/rerun_index.h"
#include "session/session.h"
#include "batch/run_progress.h"
#include "session/run_report.h"

namespace kitvane {

// Builds a program for each GroupList entry below outputRoot, from the run's drum templates. Without
// them it says so and is skipped; a stop request ends the run before the next pad, and the program of its group is not
// written. Samples it passes over are added to passedOver; index, the run's rerun index (null when the
// run keeps none), vouches for what an earlier run wrote and records what this one writes.
StageOutcome RunDrumStage(Session& session, RunReport& report, RunProgress& progress, RunTemplates& templates,
                          const std::string& outputRoot, PassedOverList& passedOver, RerunIndex* index = nullptr);

}  // namespace kitvane
