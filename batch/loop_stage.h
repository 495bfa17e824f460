#pragma once
// The loop stage of a run: \Samples\Loops is copied to \Loops below the output root, each loop whose
// name carries a tempo written with a tempo chunk when AddBPM is on.
#include <string>

#include "batch/stage_outcome.h"
#include "convert/passed_over.h"
#include "convert/rerun_index.h"
#include "session/library_files.h"
#include "session/run_summary.h"
#include "batch/run_progress.h"
#include "session/run_report.h"

namespace kitvane {

// Counts in made.Loops each loop that lies in place below Loops\ after its step: copied or tagged now,
// or already there from an earlier run. A loop
// that can't be written is added to passedOver under the name "Loops". index, the run's rerun index
// (null when the run keeps none), vouches for loops an earlier run wrote and records this one's.
// The loops are the WAV files below kLoopsFolder in library, the library's files as the run's walk
// found them.
StageOutcome RunLoopStage(RunReport& report, RunProgress& progress, const LibraryFiles& library,
                          const std::string& outputRoot, bool addBpm, RunSummary& made, PassedOverList& passedOver,
                          RerunIndex* index = nullptr);
// The number in the first "[...]" of a relative loop path, or 0.
int ParseLoopTempo(const std::string& relativePath);

}  // namespace kitvane
