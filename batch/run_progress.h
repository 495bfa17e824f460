#pragma once
// How far a run has come, in bytes of the libraries' files, told through the run report. Each stage of a
// library takes the share of the library's bytes that it reads (the loops, instruments and one-shots
// folders; the drum stage the rest) and moves through it item by item, so the bar crosses the stages
// of one library and the libraries of a collection without ever running back.
#include <cstdint>
#include <string>

#include "session/conversion_options.h"
#include "session/library_files.h"
#include "session/run_report.h"

namespace kitvane {

// The bytes of the stages the options run, for one library.
struct StageBytes {
    std::uint64_t drumKits = 0;
    std::uint64_t loops = 0;
    std::uint64_t keygroups = 0;
    std::uint64_t oneShots = 0;

    std::uint64_t Of(RunStage stage) const;
    std::uint64_t Total() const { return drumKits + loops + keygroups + oneShots; }
};
// From the files the run's walk of the library found.
StageBytes BytesOfStages(const LibraryFiles& library, const ConversionOptions& options);

class RunProgress {
public:
    // Tells at once that nothing of toDo is done.
    RunProgress(RunReport& report, std::uint64_t toDo) : report_(report), toDo_(toDo) { Tell(0); }

    // A library's run begins: its stages take the bytes given.
    void BeginLibrary(const StageBytes& bytes);
    // A stage begins with its count of items; Item(i) before each item, from 0.
    void BeginStage(RunStage stage, std::size_t items);
    void Item(std::size_t index);
    // The library is done: all its bytes count, whatever its stages did.
    void EndLibrary();

private:
    void Tell(std::uint64_t done);

    RunReport& report_;
    std::uint64_t toDo_;
    StageBytes library_;
    std::uint64_t libraryStart_ = 0;
    std::uint64_t stageStart_ = 0;  // within the library
    std::uint64_t stageBytes_ = 0;
    std::size_t items_ = 0;
    std::uint64_t told_ = 0;
};

}  // namespace kitvane
