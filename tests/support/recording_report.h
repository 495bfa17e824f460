#pragma once
// A run report that keeps every call in order, as the run's log makes it, so a test can assert the
// exact lines, their kinds and their order; and the stop request and pump hooks a test drives.
#include <functional>
#include <string>
#include <vector>

#include "batch/run_log.h"
#include "batch/run_progress.h"

namespace kitvane::testing {

class RecordingReport : public RunLog {
public:
    // One call: its target ("log", "heading", "status", "sample", "program", "message", "fileError",
    // "pump", "progress", "began", "finished", "stopped") and its text.
    struct Call {
        std::string target;
        std::string text;
        bool operator==(const Call&) const = default;
    };

    RecordingReport() { calls.clear(); }  // what the stage progress tells as it is made is no call of a run

    void ShowMessage(const std::string& text) override { Record("message", text); }
    void ShowFileError(const std::string& description) override { Record("fileError", description); }
    void PumpMessages() override;
    bool StopRequested() const override { return stopRequested; }

    // Texts of the calls to one target, in order.
    std::vector<std::string> TextsOf(const std::string& target) const;
    // The log's lines, headings among them.
    std::vector<std::string> LogLines() const;

    std::vector<Call> calls;
    bool stopRequested = false;
    int pumpCount = 0;
    std::function<void(int pumpNumber)> onPump;
    // A progress for a stage run alone: the stage's items over 100 bytes.
    RunProgress progress{*this, 100};

private:
    void Changed(Change change) override;
    void Record(const std::string& target, const std::string& text = {}) { calls.push_back({target, text}); }
};

}  // namespace kitvane::testing
