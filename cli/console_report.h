#pragma once
// A run on a terminal: its log on standard output, message boxes on standard error (and with verbose the
// status line), a progress line on standard error when it is a terminal, and after an interrupt what
// the run wrote before it stopped.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "batch/run_log.h"

namespace kitvane::cli {

// A size in bytes as people read it: "512 bytes", "2.0 MiB", "1.8 TiB".
std::string SizeText(std::uint64_t bytes);

// Prints what a box would say on err, as lines for the console.
void PrintMessage(std::ostream& err, const std::string& text);

struct ConsoleReportOptions {
    bool verbose = false;       // the status line's changes on standard error
    bool trace = false;         // diagnostic lines (the WAV reader's trace) on standard output
    bool showProgress = false;  // the progress line (only for a terminal)
    const std::atomic<bool>* interrupted = nullptr;  // the interrupt that counts as a stop request
};

class ConsoleReport final : public RunLog {
public:
    ConsoleReport(std::ostream& out, std::ostream& err, const ConsoleReportOptions& options)
        : out_(out), err_(err), options_(options) {}

    // The progress line is cleared before anything else is printed and at the end.
    void FinishProgress();

    void ShowMessage(const std::string& text) override;
    void ShowFileError(const std::string& description) override;
    void Trace(const std::string& line) override;
    bool StopRequested() const override;

private:
    void Changed(Change change) override;
    void DrawProgress();
    // "library 2/3, 1.2 GiB of 3.4 GiB, about 2 min left | 37%"
    std::string ProgressText() const;

    std::ostream& out_;
    std::ostream& err_;
    ConsoleReportOptions options_;
    bool progressShown_ = false;
    std::string progressDrawn_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace kitvane::cli
