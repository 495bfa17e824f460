#include "batch/drum_stage.h"

#include <string>
#include <vector>

#include "convert/instrument_block.h"
#include "convert/output_names.h"
#include "convert/pad_colors.h"
#include "convert/program_template.h"
#include "convert/program_text.h"
#include "convert/sample_copy.h"
#include "groups/group_reader.h"
#include "groups/pad_assembly.h"
#include "naming/hi_hats.h"
#include "platform/file_system.h"
#include "session/conversion_options.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

// Where one group's samples come from and go, the volume of its pads, where the WAV reader's trace
// of its samples goes, and the account of the samples passed over.
struct PadTarget {
    const LibraryFiles& library;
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
    ProgramSample sample = CopyReferencedSample(target.library, reference, target.programFolder,
                                                target.copies, target.programName, target.trace);
    if (sample.passedOver)
        target.passedOver.push_back({target.programName, reference, *sample.passedOver});
    return sample;
}

// Pad padNumber: copies its samples and adds its block to parts, each layer playing its velocities and
// the slots it does not use left empty, with the colour that the file name of its first layer gives it.
void AddPad(ProgramParts& parts, const Pad& pad, int padNumber, int muteGroup, const PadTarget& target) {
    InstrumentBlock& block = parts.blocks.emplace_back();
    block.number = padNumber;
    block.volume = target.volume;
    block.muteGroup = muteGroup;
    std::string firstFile;
    for (std::size_t k = 0; k < pad.layers.size(); ++k) {
        const ProgramSample sample = CopiedSample(pad.layers[k].reference, target);
        if (k == 0)
            firstFile = sample.fileName;
        block.layers[k] = LayerOf(sample);
        block.layers[k].velocityStart = pad.layers[k].velocities.start;
        block.layers[k].velocityEnd = pad.layers[k].velocities.end;
    }
    parts.colours.push_back(PadColorOf(firstFile));
}

// The account learns which layers went to pads of their own, and which found no pad.
void AccountForLayers(const KitPads& kit, const std::string& programName, PassedOverList& account) {
    for (std::size_t p = 0; p < kit.pads.size(); ++p) {
        if (kit.pads[p].layerOfPad != 0) {
            account.push_back({programName, kit.pads[p].layers.front().reference, PassedOverReason::OnPadOfItsOwn,
                               static_cast<int>(p) + 1});
        }
    }
    for (const std::string& layer : kit.withoutPad)
        account.push_back({programName, layer, PassedOverReason::NoFreePad});
}

std::vector<std::string> FirstLayers(const std::vector<Pad>& pads) {
    std::vector<std::string> references;
    for (const Pad& pad : pads)
        references.push_back(pad.layers.front().reference);
    return references;
}

GroupOutcome BuildGroupProgram(const Session& session, RunReport& report, const ProgramTemplates& templates,
                               const std::string& outputRoot, const std::string& entry,
                               ProgramBuffers& buffers, SampleCopies& copies, PassedOverList& passedOver) {
    const LibraryModel& library = session.library;
    const DrumOutputNames names = NamesForGroup(library, session.options.KitFolder, outputRoot, entry);

    std::vector<std::string> references;
    ReadGroupFile(names.GroupFilePath, library.LibraryPath, references);
    const KitPads kit = AssemblePads(references);
    if (kit.pads.empty())
        return GroupOutcome::NoPads;

    platform::CreateFolders(names.ProgramFolder, platform::PathKind::Folder);
    const PadTarget target{library.Files,
                           names.ProgramFolder,
                           names.ProgramName,
                           VolumeText(session.options.KitVolume),
                           [&report](const std::string& line) { report.Trace(line); },
                           copies,
                           passedOver};
    ProgramParts parts{names.ProgramName, {}, {}};
    const std::vector<std::string> firstLayers = FirstLayers(kit.pads);
    const std::vector<int> muteGroups = HiHatMuteGroups(firstLayers);
    for (std::size_t p = 0; p < kit.pads.size(); ++p) {
        // Seen before any sample of the pad is copied; this group's program is then never written.
        if (report.StopRequested())
            return GroupOutcome::Stopped;
        AddPad(parts, kit.pads[p], static_cast<int>(p) + 1, muteGroups[p], target);
        report.SamplePlaced(firstLayers[p]);
    }
    AccountForLayers(kit, names.ProgramName, passedOver);
    const bool written = WriteProgram(names.ProgramFile, templates, parts, buffers, report, copies.Index());
    PlacePreview(names.PreviewSource, names.PreviewWaveDestination, names.PreviewDestination, report,
                 copies.Index());
    return written ? GroupOutcome::Written : GroupOutcome::NotWritten;
}

}  // namespace

StageOutcome RunDrumStage(Session& session, RunReport& report, RunProgress& progress, RunTemplates& templates,
                          const std::string& outputRoot, PassedOverList& passedOver, RerunIndex* index) {
    const ProgramTemplates* drumTemplates = templates.Drum(report);
    if (drumTemplates == nullptr)
        return StageOutcome::Skipped;
    report.StageBegun(RunStage::DrumKits);
    // The list as the run began: the window may handle events between programs, and nothing they do
    // changes which groups this run converts.
    const std::vector<std::string> groups = session.library.GroupList;
    progress.BeginStage(RunStage::DrumKits, groups.size());
    ProgramBuffers buffers;
    SampleCopies copies(index);  // made while the next pads are read; the stage ends once they are all made
    for (std::size_t i = 0; i < groups.size(); ++i) {
        progress.Item(i);
        report.ProgramBegun(RunStage::DrumKits, groups[i]);
        const GroupOutcome outcome =
            BuildGroupProgram(session, report, *drumTemplates, outputRoot, groups[i], buffers, copies, passedOver);
        if (outcome == GroupOutcome::Stopped)
            return StageOutcome::EndedRun;
        if (outcome == GroupOutcome::NoPads)
            continue;
        if (outcome == GroupOutcome::Written)
            ++session.LastRun.Kits;
        if (report.StopRequested())
            return StageOutcome::EndedRun;
        report.PumpMessages();
    }
    copies.MoveFailuresTo(passedOver);
    return StageOutcome::RanToEnd;
}

}  // namespace kitvane
