#include "batch/one_shot_stage.h"

#include <algorithm>
#include <vector>

#include "convert/pad_colors.h"
#include "convert/program_template.h"
#include "convert/program_text.h"
#include "convert/sample_copy.h"
#include "library/enumeration.h"
#include "platform/file_system.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

// The name of the one-shots' folder, which the output root's folder of their programs takes.
constexpr const char* kOneShotsName = "One Shots";

// The samples that lie directly in one folder below \Samples\One Shots, in name order.
struct OneShotFolder {
    std::string relativeFolder;  // "" for the One Shots folder itself
    std::vector<std::string> samples;  // relative to \Samples\One Shots
};

// The folders that hold WAV files, in the order the search meets their first sample.
std::vector<OneShotFolder> FoldersOfSamples(const std::vector<std::string>& samples) {
    std::vector<OneShotFolder> folders;
    for (const auto& sample : samples) {
        const std::string folder = sample.find('\\') == std::string::npos ? "" : FolderOfPath(sample);
        auto found = std::find_if(folders.begin(), folders.end(),
                                  [&folder](const OneShotFolder& f) { return f.relativeFolder == folder; });
        if (found == folders.end())
            found = folders.insert(folders.end(), {folder, {}});
        found->samples.push_back(sample);
    }
    return folders;
}

// "<folder>", then "<folder> 2", "<folder> 3", ... for the programs after the first.
std::string ProgramName(const OneShotFolder& folder, std::size_t program) {
    const std::string name = folder.relativeFolder.empty() ? kOneShotsName : FileNameOfPath(folder.relativeFolder);
    return program == 0 ? name : name + " " + std::to_string(program + 1);
}

// Where the stage reads and writes, and what it needs for every program.
struct OneShotTarget {
    std::string sourceFolder;       // the library's \Samples\One Shots
    std::string destinationFolder;  // the output root's \One Shots
    std::string volume;
    TraceSink trace;
    SampleCopies& copies;
    PassedOverList& passedOver;
};

enum class ProgramOutcome { Written, NotWritten, Stopped };

// One program of the samples [first, last) of a folder, one pad each at every velocity.
ProgramOutcome BuildOneShotProgram(RunReport& report, const ProgramTemplates& templates,
                                   const OneShotFolder& folder, std::size_t first, std::size_t last,
                                   const std::string& programName, const OneShotTarget& target,
                                   ProgramBuffers& buffers) {
    const std::string relativeFolder = folder.relativeFolder.empty() ? "" : folder.relativeFolder + "\\";
    const std::string programFolder = target.destinationFolder + "\\" + relativeFolder;
    report.ProgramBegun(RunStage::OneShots, std::string(kOneShotsName) + "\\" + relativeFolder + programName + ".xpm");
    platform::CreateFolders(programFolder, platform::PathKind::Folder);
    ProgramParts parts{programName, {}, {}};
    for (std::size_t i = first; i < last; ++i) {
        if (report.StopRequested())
            return ProgramOutcome::Stopped;
        const std::string& relativePath = folder.samples[i];
        const PassedOverSample origin{programName, relativePath};
        const ProgramSample sample = CopySample(target.sourceFolder + "\\" + relativePath, programFolder,
                                                target.copies, origin, target.trace);
        if (sample.passedOver)
            target.passedOver.push_back({programName, relativePath, *sample.passedOver});
        InstrumentBlock& block = parts.blocks.emplace_back();
        block.number = static_cast<int>(parts.blocks.size());
        block.volume = target.volume;
        block.layers[0] = {sample.sampleName, sample.frameCount};
        parts.colours.push_back(PadColorOf(sample.fileName));
        report.SamplePlaced(relativePath);
    }
    const std::string path = programFolder + programName + ".xpm";
    return WriteProgram(path, templates, parts, buffers, report, target.copies.Index())
               ? ProgramOutcome::Written
               : ProgramOutcome::NotWritten;
}

}  // namespace

StageOutcome RunOneShotStage(Session& session, RunReport& report, RunProgress& progress,
                             RunTemplates& templates, const std::string& outputRoot, PassedOverList& passedOver,
                             RerunIndex* index) {
    const ProgramTemplates* drumTemplates = templates.Drum(report);
    if (drumTemplates == nullptr)
        return StageOutcome::Skipped;
    report.StageBegun(RunStage::OneShots);
    SampleCopies copies(index);  // made while the next pads are read; the stage ends once they are all made
    const OneShotTarget target{session.library.LibraryPath + "\\" + kOneShotsFolder,
                               outputRoot + "\\" + kOneShotsName,
                               VolumeText(session.options.KitVolume),
                               [&report](const std::string& line) { report.Trace(line); },
                               copies,
                               passedOver};
    const std::vector<OneShotFolder> folders =
        FoldersOfSamples(WavFilesBelow(session.library.Files, kOneShotsFolder));
    progress.BeginStage(RunStage::OneShots, folders.size());
    ProgramBuffers buffers;
    for (std::size_t f = 0; f < folders.size(); ++f) {
        progress.Item(f);
        const OneShotFolder& folder = folders[f];
        for (std::size_t first = 0, program = 0; first < folder.samples.size(); first += kPadsPerProgram, ++program) {
            const std::size_t last = std::min(folder.samples.size(), first + kPadsPerProgram);
            const ProgramOutcome outcome = BuildOneShotProgram(report, *drumTemplates, folder, first, last,
                                                               ProgramName(folder, program), target, buffers);
            if (outcome == ProgramOutcome::Stopped)
                return StageOutcome::EndedRun;
            if (outcome == ProgramOutcome::Written)
                ++session.LastRun.OneShotKits;
            if (report.StopRequested())
                return StageOutcome::EndedRun;
            report.PumpMessages();
        }
    }
    copies.MoveFailuresTo(passedOver);
    return StageOutcome::RanToEnd;
}

}  // namespace kitvane
