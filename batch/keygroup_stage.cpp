#include "batch/keygroup_stage.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert/instrument_block.h"
#include "convert/program_template.h"
#include "convert/program_text.h"
#include "convert/sample_copy.h"
#include "naming/instrument_ordering.h"
#include "platform/file_system.h"
#include "session/conversion_options.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

constexpr int kPreviewNote = 49;  // the preview is the sample whose root lies nearest to this note

// What every keygroup of the stage needs besides its instrument.
struct StageInputs {
    std::string sourceFolder;  // the library's instruments folder
    std::string outputRoot;
    std::string volumeText;
    std::string releaseText;
    TraceSink trace;  // where the WAV reader's trace of the samples goes
    SampleCopies& copies;
    PassedOverList& passedOver;
};

std::string KeygroupFolder(const std::string& outputRoot, const std::string& category) {
    return outputRoot + "\\Keygroups\\" + (category.empty() ? "" : category + "\\");
}

// Copies the layers that keygroup k plays and adds the block that plays them to parts: every slot that
// holds a sample plays at the keygroup's root note and its velocities; the slots left over are empty. The
// layers beyond four are passed over, so the run lists them. Returns the name of the keygroup's own sample.
std::string AddKeygroupBlock(ProgramParts& parts, const InstrumentEntry& entry, std::size_t k,
                             const StageInputs& inputs) {
    const KeygroupLayers keygroup = LayersOfKeygroup(entry, k);
    for (const std::string& layer : keygroup.leftOut)
        inputs.passedOver.push_back({entry.Name, layer, PassedOverReason::KeygroupPlaysFour});
    const std::vector<std::string>& layers = keygroup.played;
    const std::string folder = KeygroupFolder(inputs.outputRoot, entry.Category);
    InstrumentBlock& block = parts.blocks.emplace_back();
    block.number = static_cast<int>(k) + 1;
    for (std::size_t slot = 0; slot < layers.size(); ++slot) {
        BlockLayer& layer = block.layers[slot];
        const PassedOverSample origin{entry.Name, layers[slot]};
        const ProgramSample sample =
            CopySample(inputs.sourceFolder + "\\" + layers[slot], folder, inputs.copies, origin, inputs.trace);
        if (sample.passedOver)
            inputs.passedOver.push_back({entry.Name, layers[slot], *sample.passedOver});
        layer.sampleName = sample.sampleName;
        layer.frameCount = sample.frameCount;
        layer.rootNote = static_cast<int>(entry.RootNotes[k]);
        layer.velocityStart = keygroup.velocities[slot].start;
        layer.velocityEnd = keygroup.velocities[slot].end;
    }
    block.lowNote = static_cast<int>(entry.LowNotes[k]);
    block.highNote = static_cast<int>(entry.HighNotes[k]);
    block.release = inputs.releaseText;
    block.volume = inputs.volumeText;
    return block.layers[0].sampleName;
}

// The keygroup whose root lies nearest to the preview note supplies the preview: its last extra
// layer when it has any, else its own sample. The first of equally near keygroups wins.
class PreviewChoice {
public:
    void Consider(const InstrumentEntry& entry, std::size_t k) {
        const int distance = std::abs(static_cast<int>(entry.RootNotes[k]) - kPreviewNote);
        if (distance >= bestDistance_)
            return;
        bestDistance_ = distance;
        relativePath_ = entry.Layers[k].empty() ? entry.SamplePaths[k] : entry.Layers[k].back();
    }
    bool Chosen() const { return relativePath_.has_value(); }
    const std::string& RelativePath() const { return *relativePath_; }

private:
    int bestDistance_ = 10000;
    std::optional<std::string> relativePath_;
};

enum class InstrumentOutcome { Written, NotWritten, Stopped };

// One instrument's program and preview. Stopped when a stop was requested before a keygroup: the
// instrument then gets no program and no preview.
InstrumentOutcome BuildKeygroupProgram(const InstrumentEntry& entry, const ProgramTemplates& templates,
                                       const StageInputs& inputs, ProgramBuffers& buffers,
                                       RunReport& report) {
    report.ProgramBegun(RunStage::Keygroups, entry.Name);

    const std::string programPath = KeygroupFolder(inputs.outputRoot, entry.Category) + entry.Name + ".xpm";
    const std::string previewPath =
        FolderOfPath(programPath) + "\\[Previews]\\" + FileNameOfPath(programPath) + ".wav";

    ProgramParts parts{entry.Name, {}, {}};
    PreviewChoice preview;
    for (std::size_t k = 0; k < entry.SampleCount(); ++k) {
        if (report.StopRequested())
            return InstrumentOutcome::Stopped;
        if (k == 0)  // the folder of the program and its samples, made once its first sample is copied
            platform::CreateFolders(FolderOfPath(programPath), platform::PathKind::Folder);
        const std::string sampleName = AddKeygroupBlock(parts, entry, k, inputs);
        preview.Consider(entry, k);
        report.SamplePlaced(sampleName + "  Note:" + std::to_string(entry.RootNotes[k]));
    }

    const bool written = WriteProgram(programPath, templates, parts, buffers, report, inputs.copies.Index());

    if (preview.Chosen()) {
        platform::CreateFolders(previewPath, platform::PathKind::File);
        PlaceIndexedCopy(inputs.copies.Index(), OutputKind::Preview, inputs.sourceFolder + "\\" + preview.RelativePath(),
                         previewPath);
        report.SamplePlaced("[Previews]");
    }
    return written ? InstrumentOutcome::Written : InstrumentOutcome::NotWritten;
}

}  // namespace

StageOutcome RunKeygroupStage(LibraryModel& library, RunReport& report, RunProgress& progress,
                              RunTemplates& templates, const std::string& libraryPath, const std::string& outputRoot,
                              int keygroupVolume, int noteRelease, RunSummary& made,
                              PassedOverList& passedOver, RerunIndex* index) {
    report.StageBegun(RunStage::Keygroups);
    const ProgramTemplates* keygroupTemplates = templates.Keygroup(report);
    if (keygroupTemplates == nullptr)
        return StageOutcome::EndedRun;

    SampleCopies copies(index);  // made while the next samples are measured; the stage ends once they are all made
    const StageInputs inputs{libraryPath + "\\Samples\\Instruments",
                             outputRoot,
                             VolumeText(keygroupVolume),
                             ReleaseText(noteRelease),
                             [&report](const std::string& line) { report.Trace(line); },
                             copies,
                             passedOver};
    auto& instruments = library.InstrumentList;
    progress.BeginStage(RunStage::Keygroups, instruments.size());
    ProgramBuffers buffers;
    for (std::size_t i = 0; i < instruments.size(); ++i) {
        if (report.StopRequested())
            return StageOutcome::EndedRun;
        progress.Item(i);
        OrderInstrumentSamples(instruments, static_cast<int>(i));
        if (instruments[i].SampleCount() == 0)
            continue;
        const InstrumentOutcome outcome =
            BuildKeygroupProgram(instruments[i], *keygroupTemplates, inputs, buffers, report);
        if (outcome == InstrumentOutcome::Stopped)
            return StageOutcome::EndedRun;
        if (outcome == InstrumentOutcome::Written)
            ++made.Instruments;
        report.PumpMessages();
    }
    copies.MoveFailuresTo(passedOver);
    return StageOutcome::RanToEnd;
}

}  // namespace kitvane
