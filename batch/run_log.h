#pragma once
// A run's log, made from its report in this one place: the lines, the status line, the samples of the
// program in work, how far the run has come and how it ended. The command line prints it, and both
// windows show it; each front end derives from RunLog and draws what changed.
#include <cstdint>
#include <string>
#include <vector>

#include "convert/passed_over.h"
#include "session/run_report.h"

namespace kitvane {

inline constexpr const char* kFinishedLine = "****FINISHED****";
inline constexpr const char* kAllDoneStatus = "All Done!";
inline constexpr const char* kStoppedStatus = "Stopped";

// The line that begins a library's log in a collection run.
std::string LibraryLogLine(const std::string& libraryPath);

// One line of the log. A heading (a stage's, the account's) is added without scrolling it into view.
struct LogRow {
    std::string text;
    bool heading = false;
    bool operator==(const LogRow&) const = default;
};

enum class RunState { Idle, Running, Stopped, Finished };

class RunLog : public RunReport {
public:
    // What a change touched, for a front end that draws only that.
    enum class Change { Row, Status, ProgramSamples, Progress, Began, Ended };

    const std::vector<LogRow>& Rows() const { return rows_; }
    const std::string& Status() const { return status_; }
    // The samples of the program in work, as the waves list shows them during a run.
    const std::vector<std::string>& ProgramSamples() const { return programSamples_; }
    std::uint64_t Done() const { return done_; }
    std::uint64_t ToDo() const { return toDo_; }
    RunState State() const { return state_; }
    const RunSummary& Made() const { return made_; }
    // The root the run writes into (the last library's, in a collection).
    const std::string& OutputRoot() const { return outputRoot_; }
    // The library in work of a collection run; count 1 otherwise.
    const LibraryInRun& Library() const { return library_; }
    bool InCollection() const { return library_.count > 1; }

    // A message's lines as log lines: a collection run puts there what a box would say, so no box
    // stops it.
    void AddMessageLines(const std::string& text);

    void LibraryBegun(const LibraryInRun& library) override;
    void Began(const std::string& outputRoot) override;
    void StageBegun(RunStage stage) override;
    void ProgramBegun(RunStage stage, const std::string& name) override;
    void SamplePlaced(const std::string& reference) override;
    void LoopTagged(const std::string& fileName, int tempo) override;
    void PassedOver(const PassedOverSample& sample) override;
    void Progress(std::uint64_t done, std::uint64_t toDo) override;
    void LibraryFinished() override;
    void Finished(const RunSummary& made) override;
    void Stopped(const RunSummary& made) override;

protected:
    // Called after each change; a new row is the last of Rows().
    virtual void Changed(Change) {}

private:
    void AddRow(const std::string& text, bool heading = false);
    void SetStatus(const std::string& text);

    std::vector<LogRow> rows_;
    std::string status_;
    std::vector<std::string> programSamples_;
    std::uint64_t done_ = 0;
    std::uint64_t toDo_ = 0;
    RunState state_ = RunState::Idle;
    RunSummary made_;
    std::string outputRoot_;
    LibraryInRun library_;
    PassedOverList account_;  // the library's, listed at its end
};

}  // namespace kitvane
