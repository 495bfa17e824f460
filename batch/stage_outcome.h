#pragma once

namespace kitvane {

// How a stage of a run ended: it ran to its end; it was skipped, converting nothing, because a
// template it needs is missing and it said so (the drum stage, after which the run goes on); or it
// ended the whole run (a stop was requested, or a template that the keygroup stage needs is missing).
enum class StageOutcome { RanToEnd, Skipped, EndedRun };

}  // namespace kitvane
