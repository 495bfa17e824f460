/*
 * Turns stage and item positions into a byte count that only grows. BytesOfStages splits a
 * library's bytes among the stages; BeginLibrary, BeginStage, Item and EndLibrary each place the
 * count at the library's start plus the stage's start plus the item's share, and Tell clamps it
 * and reports it.
 */
#include "batch/run_progress.h"

#include <algorithm>

#include "library/enumeration.h"


namespace kitvane {

std::uint64_t StageBytes::Of(RunStage stage) const {
    switch (stage) {
        case RunStage::DrumKits:
            return drumKits;
        case RunStage::Loops:
            return loops;
        case RunStage::Keygroups:
            return keygroups;
        case RunStage::OneShots:
            break;
    }
    return oneShots;
}

// The drum stage gets the bytes outside the three folders: a total of 100 with loops 20,
// instruments 30 and one-shots 10 leaves 40.
StageBytes BytesOfStages(const LibraryFiles& library, const ConversionOptions& options) {
    const std::uint64_t loops = library.BytesBelow(kLoopsFolder);
    const std::uint64_t instruments = library.BytesBelow(kInstrumentsFolder);
    const std::uint64_t oneShots = library.BytesBelow(kOneShotsFolder);
    const std::uint64_t rest = library.BytesBelow("") - loops - instruments - oneShots;
    return {options.BuildKit ? rest : 0, options.CopyLoops ? loops : 0, options.CreateKeygroups ? instruments : 0,
            options.OneShots ? oneShots : 0};
}

void RunProgress::BeginLibrary(const StageBytes& bytes) {
    library_ = bytes;
    stageStart_ = 0;
    stageBytes_ = 0;
    items_ = 0;
    Tell(libraryStart_);
}

void RunProgress::BeginStage(RunStage stage, std::size_t items) {
    // The stages run in the order of RunStage; those before this one are done.
    stageStart_ = 0;
    // Stages the options skip hold 0 bytes, so adding them moves nothing.
    for (RunStage before = RunStage::DrumKits; before != stage;
         before = static_cast<RunStage>(static_cast<int>(before) + 1)) {
        stageStart_ += library_.Of(before);
    }
    stageBytes_ = library_.Of(stage);
    items_ = items;
    Tell(libraryStart_ + stageStart_);
}

void RunProgress::Item(std::size_t index) {
    // With 1000 stage bytes and 4 items, Item(1) gives 250; an index past the count gives the
    // whole stage, and zero items give 0.
    const std::uint64_t share = items_ == 0 ? 0 : stageBytes_ * std::min(index, items_) / items_;
    Tell(libraryStart_ + stageStart_ + share);
}

// The full total is added even if a stage stopped short, so the next library starts after this
// one.
void RunProgress::EndLibrary() {
    libraryStart_ += library_.Total();
    library_ = {};
    Tell(libraryStart_);
}

void RunProgress::Tell(std::uint64_t done) {
    told_ = std::max(told_, std::min(done, toDo_));
    report_.Progress(told_, toDo_);
}

}  // namespace kitvane
