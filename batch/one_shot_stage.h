#pragma once
// The one-shot stage of a run: every folder below \Samples\One Shots that holds WAV files becomes drum
// programs of its samples, one pad each, below \One Shots of the output root.
#include <string>

#include "batch/stage_outcome.h"
#include "convert/passed_over.h"
#include "convert/program_template.h"
#include "convert/rerun_index.h"
#include "session/session.h"
#include "batch/run_progress.h"
#include "session/run_report.h"

namespace kitvane {

// The folder's samples in name order, at most 128 to a program: "<folder>.xpm", then "<folder> 2.xpm",
// ..., written to outputRoot + "\One Shots\<the same relative folder>\" with the samples beside them.
// Skipped, after saying so, without the run's drum templates; a stop request ends the run before the next
// pad, and the program in progress is not written. Counts each program written in
// session.LastRun.OneShotKits; samples it passes over are added to passedOver. index, the run's rerun
// index (null when the run keeps none), vouches for what an earlier run wrote and records this one's.
StageOutcome RunOneShotStage(Session& session, RunReport& report, RunProgress& progress,
                             RunTemplates& templates, const std::string& outputRoot, PassedOverList& passedOver,
                             RerunIndex* index = nullptr);

}  // namespace kitvane
