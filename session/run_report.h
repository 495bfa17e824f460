#pragma once
// What a run tells whoever runs it, in the core's own terms, and the little it asks of them. The stages
// call nothing else; the log's lines are made from these calls in one place (batch/run_log.h), so the
// command line and both windows show the same log, each drawing it its own way.
#include <cstdint>
#include <string>

#include "session/run_summary.h"

namespace kitvane {

struct PassedOverSample;  // convert/passed_over.h

// The stages of a run, in the order a run takes them.
enum class RunStage { DrumKits, Loops, Keygroups, OneShots };

// The library a collection run is converting: its folder, its name, its place (from 0) among how many.
struct LibraryInRun {
    std::string path;
    std::string name;
    int index = 0;
    int count = 1;
};

class RunReport {
public:
    virtual ~RunReport() = default;

    // What happened, in order. A collection run begins each library with LibraryBegun; every library
    // passes its checks (Began, with the root it writes into) before its stages; a library's run that ends
    // normally ends with LibraryFinished; the whole run ends with Finished or Stopped, which carry what
    // it made (a run ended by a missing template ends with neither: it said why in a message).
    virtual void LibraryBegun(const LibraryInRun& library) = 0;
    virtual void Began(const std::string& outputRoot) = 0;
    virtual void StageBegun(RunStage stage) = 0;
    // A program is begun: name is the group entry, the instrument's name, or the one-shot program's
    // path below the output root.
    virtual void ProgramBegun(RunStage stage, const std::string& name) = 0;
    // A sample went into the program in work (the preview as "[Previews]").
    virtual void SamplePlaced(const std::string& reference) = 0;
    // A loop was written with its tempo, or (tempo 0) copied as it stands because it can't be tagged.
    virtual void LoopTagged(const std::string& fileName, int tempo) = 0;
    // A sample the run passed over, with its cause, or a velocity layer it put on a pad of its own (the
    // cause OnPadOfItsOwn): the library's account, told together just before its end.
    virtual void PassedOver(const PassedOverSample& sample) = 0;
    // How far the whole run has come, in bytes of its libraries' files; done never goes back.
    virtual void Progress(std::uint64_t done, std::uint64_t toDo) = 0;
    virtual void LibraryFinished() = 0;
    virtual void Finished(const RunSummary& made) = 0;
    virtual void Stopped(const RunSummary& made) = 0;

    // What a run asks. A message with one OK button (a missing template, a refusal) and the platform's
    // box for a file error; a diagnostic line such as the WAV reader's trace, never part of the log;
    // a moment for the front end to handle its pending events; whether a stop was asked for.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowFileError(const std::string& description) = 0;
    virtual void Trace(const std::string& /*line*/) {}
    virtual void PumpMessages() {}
    virtual bool StopRequested() const = 0;
};

}  // namespace kitvane
