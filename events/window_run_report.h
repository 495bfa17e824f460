#pragma once
// A run as a window shows it, written into the window model: the run's log in the main list, the program
// in work's samples in the waves list, the status line, one bar for the whole run that never runs back,
// the inputs off from the first library to the last. In a collection run, what a box would say goes into
// the log, so no box stops the run.
#include "batch/run_log.h"

namespace kitvane {

class WindowModel;

// The range of the window's progress bar during a run.
inline constexpr int kRunBarRange = 1000;

class WindowRunReport final : public RunLog {
public:
    explicit WindowRunReport(WindowModel& model) : model_(model) {}

    void ShowMessage(const std::string& text) override;
    void ShowFileError(const std::string& description) override;
    void PumpMessages() override;
    bool StopRequested() const override;

private:
    void Changed(Change change) override;

    WindowModel& model_;
    std::size_t samplesShown_ = 0;
};

// Where the bar stands for done of toDo bytes.
int RunBarPosition(std::uint64_t done, std::uint64_t toDo);

}  // namespace kitvane
