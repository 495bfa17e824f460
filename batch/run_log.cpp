/*
 * Turns the run report's calls into the log's rows, status line, program samples, progress and end
 * state, calling Changed after each step so a front end redraws only what moved. Stage headings
 * and statuses come from switches over RunStage, and a collection run prefixes the status with the
 * library's name and place. Passed-over samples gather per library and are listed as headed parts
 * before the finished line.
 */
#include "batch/run_log.h"

#include <algorithm>

#include "convert/passed_over.h"

namespace kitvane {
namespace {

// Any value not matched in the switch, OneShots included, reaches the final return and gets the
// one-shot heading.
const char* StageHeading(RunStage stage) {
    switch (stage) {
        case RunStage::DrumKits:
            return "****Drum Kits****";
        case RunStage::Loops:
            return "****Loops****";
        case RunStage::Keygroups:
            return "****Keygroups****";
        case RunStage::OneShots:
            break;
    }
    return "****One Shots****";
}

const char* StageStatus(RunStage stage) {
    switch (stage) {
        case RunStage::DrumKits:
            return "Creating Drum Kits...";
        case RunStage::Loops:
            return "Copying Loops....";
        case RunStage::Keygroups:
            return "Creating Keygroups....";
        case RunStage::OneShots:
            break;
    }
    return "Creating One-Shot Kits....";
}

}  // namespace

std::string LibraryLogLine(const std::string& libraryPath) {
    return "****Library: " + libraryPath + "****";
}

void RunLog::AddRow(const std::string& text, bool heading) {
    rows_.push_back({text, heading});
    Changed(Change::Row);
}

// library_.index counts from zero, so library "Bass" at index 1 of 3 gives "Bass (2 of 3):
// Creating Keygroups....".
void RunLog::SetStatus(const std::string& text) {
    status_ = InCollection() ? library_.name + " (" + std::to_string(library_.index + 1) + " of " +
                                   std::to_string(library_.count) + "): " + text
                             : text;
    Changed(Change::Status);
}

// Splits on CRLF and skips empty pieces: "A\r\n\r\nB" gives rows "A" and "B", and "" gives none.
void RunLog::AddMessageLines(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        if (end > start)
            AddRow(text.substr(start, end - start));
        start = end + 2;
    }
}

// Began is signalled only on the first library of a collection, while every library adds its own
// path line.
void RunLog::LibraryBegun(const LibraryInRun& library) {
    library_ = library;
    if (state_ != RunState::Running) {
        state_ = RunState::Running;
        Changed(Change::Began);
    }
    AddRow(LibraryLogLine(library.path));
}

// The account is emptied for each library, but a run already running is not signalled again.
void RunLog::Began(const std::string& outputRoot) {
    outputRoot_ = outputRoot;
    account_.clear();
    if (state_ == RunState::Running)
        return;
    state_ = RunState::Running;
    Changed(Change::Began);
}

// Clears the program samples so the waves list is empty until the stage's first program.
void RunLog::StageBegun(RunStage stage) {
    programSamples_.clear();
    Changed(Change::ProgramSamples);
    AddRow(StageHeading(stage), true);
    SetStatus(StageStatus(stage));
    if (stage == RunStage::Loops)
        AddRow("\\Samples\\Loops\\*.* -> Loops\\*.*");
}

void RunLog::ProgramBegun(RunStage stage, const std::string& name) {
    AddRow(stage == RunStage::Keygroups ? "Keygroup: " + name : name);
    programSamples_.clear();
    Changed(Change::ProgramSamples);
}

void RunLog::SamplePlaced(const std::string& reference) {
    programSamples_.push_back(reference);
    Changed(Change::ProgramSamples);
}

// A tempo of zero or below gives the row without a tempo.
void RunLog::LoopTagged(const std::string& fileName, int tempo) {
    AddRow(tempo > 0 ? fileName + " > " + std::to_string(tempo) + " BPM" : fileName + " NO BMP");
}

void RunLog::PassedOver(const PassedOverSample& sample) {
    account_.push_back(sample);
}

void RunLog::Progress(std::uint64_t done, std::uint64_t toDo) {
    done_ = std::max(done_, std::min(done, toDo));
    toDo_ = toDo;
    Changed(Change::Progress);
}

// The account is cleared after it is listed, so the next library of a collection starts empty.
void RunLog::LibraryFinished() {
    for (const AccountPart& part : AccountParts(account_)) {
        AddRow(part.heading, true);
        for (const std::string& line : part.lines)
            AddRow(line);
    }
    account_.clear();
    AddRow(kFinishedLine);
    SetStatus(kAllDoneStatus);
}

// The bar is filled here, while Stopped leaves done_ where it was; clearing library_ ends the
// status prefix.
void RunLog::Finished(const RunSummary& made) {
    made_ = made;
    done_ = toDo_;
    state_ = RunState::Finished;
    library_ = {};
    status_ = kAllDoneStatus;
    Changed(Change::Status);
    Changed(Change::Ended);
}

void RunLog::Stopped(const RunSummary& made) {
    made_ = made;
    state_ = RunState::Stopped;
    library_ = {};
    status_ = kStoppedStatus;
    Changed(Change::Status);
    Changed(Change::Ended);
}

}  // namespace kitvane
