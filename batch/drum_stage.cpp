#include "batch/drum_stage.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "convert/drum_program.h"
#include "convert/instrument_block.h"
#include "convert/output_names.h"
#include "convert/pad_colors.h"
#include "convert/program_template.h"
#include "convert/sample_copy.h"
#include "groups/group_reader.h"
#include "groups/pad_assembly.h"
#include "groups/pad_table.h"
#include "naming/hi_hats.h"
#include "platform/file_system.h"
#include "session/conversion_options.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

constexpr const char* kStageHeader = "****Drum Kits****";
constexpr std::size_t kMostBuiltPads = 64;

struct VelocityBand {
    int start;
    int end;
};
constexpr std::array<VelocityBand, kBlockLayers> kVelocityBands{{{0, 32}, {33, 64}, {65, 96}, {97, 127}}};

// Text that every program of a stage builds in again: its megabyte of blocks and the finished program
// reuse the memory of the program before instead of taking fresh memory each time.
struct ProgramBuffers {
    std::string blocks;
    std::string text;
};

// Where one group's samples come from and go, the volume of its pads, where the WAV reader's trace
// of its samples goes, and the account of the samples passed over.
struct PadTarget {
    const std::string& libraryPath;
    const std::string& programFolder;
    const std::string& programName;
    std::string volume;
    TraceSink trace;
    SampleCopies& copies;
    PassedOverList& passedOver;
};

// Written: the program file was written; NotWritten: it was built but could not be saved.
enum class GroupOutcome { NoPads, Written, NotWritten, Stopped };

BlockLayer LayerOf(const ProgramSample& sample) {
    return {sample.sampleName, sample.frameCount};
}

// A reference's sample copied beside the program; one passed over goes into the account.
ProgramSample CopiedSample(const std::string& reference, const PadTarget& target) {
    ProgramSample sample = CopyReferencedSample(target.libraryPath, reference, target.programFolder,
                                                target.copies, target.programName, target.trace);
    if (sample.passedOver)
        target.passedOver.push_back({target.programName, reference, *sample.passedOver});
    return sample;
}

// Pad padNumber from one row of the assembled table: copies its samples and appends its block to blocks.
// A pad with one layer plays it over the whole velocity range; with several, each band's sample plays
// its band, and an empty slot repeats the layer below it. Returns the file name of the pad's first
// layer, which gives the pad its colour.
std::string AppendPadBlock(std::string& blocks, const InstrumentBlockFiller& blockFiller,
                           const PadTable& table, std::size_t row, int padNumber, int muteGroup,
                           const PadTarget& target) {
    InstrumentBlock block;
    block.number = padNumber;
    block.volume = target.volume;
    block.muteGroup = muteGroup;
    const ProgramSample first = CopiedSample(table.layer1[row], target);
    block.layers[0] = LayerOf(first);
    if (!table.layer2[row].empty()) {
        const std::array<const std::string*, kBlockLayers> slots{&table.layer1[row], &table.layer2[row],
                                                                 &table.layer3[row], &table.layer4[row]};
        for (int layer = 1; layer < kBlockLayers; ++layer) {
            block.layers[layer] =
                slots[layer]->empty() ? block.layers[layer - 1] : LayerOf(CopiedSample(*slots[layer], target));
        }
        for (int layer = 0; layer < kBlockLayers; ++layer) {
            block.layers[layer].velocityStart = kVelocityBands[layer].start;
            block.layers[layer].velocityEnd = kVelocityBands[layer].end;
        }
    }
    blockFiller.Append(blocks, block);
    return first.fileName;
}

GroupOutcome BuildGroupProgram(const Session& session, WindowServices& ui, const ProgramTemplates& templates,
                               const std::string& outputRoot, const std::string& entry,
                               ProgramBuffers& buffers, SampleCopies& copies, PassedOverList& passedOver) {
    const LibraryModel& library = session.library;
    const DrumOutputNames names = NamesForGroup(library, session.options.KitFolder, outputRoot, entry);

    PadTable table;
    ReadGroupFile(names.GroupFilePath, library.LibraryPath, table);
    AssemblePads(table);
    const std::size_t padCount = std::min(table.RowCount(), kMostBuiltPads);
    if (padCount == 0)
        return GroupOutcome::NoPads;

    platform::CreateFolders(names.ProgramFolder, platform::PathKind::Folder);
    const PadTarget target{library.LibraryPath,
                           names.ProgramFolder,
                           names.ProgramName,
                           VolumeText(session.options.KitVolume),
                           [&ui](const std::string& line) { ui.Trace(line); },
                           copies,
                           passedOver};
    std::string& blocks = buffers.blocks;
    blocks.clear();
    std::vector<int> colours;
    const std::vector<int> muteGroups = HiHatMuteGroups({table.layer1.begin(), table.layer1.begin() + padCount});
    for (std::size_t row = 0; row < padCount; ++row) {
        // Seen before any sample of the pad is copied; this group's program is then never written.
        if (ui.StopRequested())
            return GroupOutcome::Stopped;
        const std::string firstFile =
            AppendPadBlock(blocks, templates.block, table, row, static_cast<int>(row) + 1, muteGroups[row], target);
        colours.push_back(PadColorOf(firstFile));
        ui.AddWavesRow(table.layer1[row]);
    }
    CompleteDrumProgram(buffers.text, templates, names.ProgramName, colours, blocks);
    const bool written = WriteProgramFile(names.ProgramFile, buffers.text, ui);
    PlacePreview(names.PreviewSource, names.PreviewWaveDestination, names.PreviewDestination, ui);
    return written ? GroupOutcome::Written : GroupOutcome::NotWritten;
}

}  // namespace

StageOutcome RunDrumStage(Session& session, WindowServices& ui, const std::string& outputRoot,
                          PassedOverList& passedOver) {
    const std::optional<ProgramTemplates> templates =
        ReadProgramTemplates(session.TemplateFolder, kDrumTemplate, kDrumLoopTemplate, BlockKind::DrumPad, ui);
    if (!templates)
        return StageOutcome::Skipped;
    ui.ClearMainList();
    ui.ClearWavesList();
    ui.AddMainRow(kStageHeader);
    // The list as the run began: the window may handle events between programs, and nothing they do
    // changes which groups this run converts.
    const std::vector<std::string> groups = session.library.GroupList;
    ui.SetProgressRange(static_cast<int>(groups.size()));
    ProgramBuffers buffers;
    SampleCopies copies;  // made while the next pads are read; the stage ends once they are all made
    for (std::size_t i = 0; i < groups.size(); ++i) {
        ui.SetProgressPosition(static_cast<int>(i));
        ui.AppendLog(groups[i]);
        ui.ClearWavesList();
        const GroupOutcome outcome =
            BuildGroupProgram(session, ui, *templates, outputRoot, groups[i], buffers, copies, passedOver);
        if (outcome == GroupOutcome::Stopped)
            return StageOutcome::EndedRun;
        if (outcome == GroupOutcome::NoPads)
            continue;
        if (outcome == GroupOutcome::Written)
            ++session.LastRun.Kits;
        if (ui.StopRequested())
            return StageOutcome::EndedRun;
        ui.PumpMessages();
    }
    copies.MoveFailuresTo(passedOver);
    return StageOutcome::RanToEnd;
}

}  // namespace kitvane
