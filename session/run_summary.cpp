/*
 * Builds a run's summary line by joining its nonzero counts with commas.
 */
#include "session/run_summary.h"

namespace kitvane {
namespace {

void AppendCount(std::string& text, int count, const char* singular, const char* plural) {
    if (count == 0)
        return;
    // The separator goes only between counts, so the first count written has none.
    if (!text.empty())
        text += ", ";
    text += std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace

std::string RunSummaryText(const RunSummary& summary) {
    std::string text;
    AppendCount(text, summary.Kits, "kit", "kits");
    AppendCount(text, summary.Instruments, "instrument", "instruments");
    AppendCount(text, summary.Loops, "loop", "loops");
    AppendCount(text, summary.OneShotKits, "one-shot kit", "one-shot kits");
    if (text.empty())
        text = "Nothing was made";
    // Only more than one library adds the suffix, which can give "Nothing was made in 3
    // libraries".
    if (summary.Libraries > 1)
        text += " in " + std::to_string(summary.Libraries) + " libraries";
    return text;
}

}  // namespace kitvane
