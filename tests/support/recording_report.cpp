/*
 * Records each call a run log makes to RecordingReport as a target and text in calls, in the order
 * the calls come. Changed turns each kind of change into one call by reading the log's state as it
 * stands at that moment: the last row, the status, the newest program sample, the done and to-do
 * counts, the output root or the end state. PumpMessages counts pumps and passes the count to
 * onPump, so a test can act at a chosen pump.
 */
#include "tests/support/recording_report.h"

namespace kitvane::testing {

void RecordingReport::PumpMessages() {
    Record("pump");
    ++pumpCount;
    if (onPump)
        onPump(pumpCount);
}

void RecordingReport::Changed(Change change) {
    switch (change) {
        case Change::Row:
            // Reads the newest row, so Rows must hold at least one row when a Row change is told.
            Record(Rows().back().heading ? "heading" : "log", Rows().back().text);
            break;
        case Change::Status:
            Record("status", Status());
            break;
        case Change::ProgramSamples:
            // An empty sample list records "program" with no text; otherwise only the newest
            // sample is recorded.
            if (ProgramSamples().empty())
                Record("program");
            else
                Record("sample", ProgramSamples().back());
            break;
        case Change::Progress:
            // Done 3 of 8 records "3/8".
            Record("progress", std::to_string(Done()) + "/" + std::to_string(ToDo()));
            break;
        case Change::Began:
            Record("began", OutputRoot());
            break;
        case Change::Ended:
            Record(State() == RunState::Finished ? "finished" : "stopped", RunSummaryText(Made()));
            break;
    }
}

std::vector<std::string> RecordingReport::TextsOf(const std::string& target) const {
    std::vector<std::string> texts;
    for (const auto& call : calls) {
        if (call.target == target)
            texts.push_back(call.text);
    }
    return texts;
}

std::vector<std::string> RecordingReport::LogLines() const {
    std::vector<std::string> lines;
    for (const LogRow& row : Rows())
        lines.push_back(row.text);
    return lines;
}

}  // namespace kitvane::testing
