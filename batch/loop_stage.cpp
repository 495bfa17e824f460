#include "batch/loop_stage.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "library/enumeration.h"
#include "platform/file_system.h"
#include "riff/riff_editor.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

constexpr int kLowestTempo = 1;
constexpr int kHighestTempo = 299;

// Read as the standard text-to-integer conversion reads: leading white space, an optional sign, then
// digits up to the first non-digit; no digits give 0. Values beyond int are held at its limits.
int LeadingInteger(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

constexpr const char* kLoopsAccountName = "Loops";

// What became of one loop: written now, already there (from an earlier run), or neither.
enum class LoopCopy { Written, AlreadyThere, Failed };

// A plain copy of a loop, never replacing a file.
LoopCopy CopyPlainLoop(const std::string& source, const std::string& destination) {
    if (platform::CopyFileNoReplace(source, destination))
        return LoopCopy::Written;
    return platform::PathExists(destination) ? LoopCopy::AlreadyThere : LoopCopy::Failed;
}

// One loop: tagged when tempos are wanted and its path carries one, else copied without replacing.
LoopCopy CopyLoop(RunReport& report, const std::string& sourceFolder, const std::string& destinationFolder,
                  const std::string& relativePath, bool addBpm) {
    const std::string source = sourceFolder + "\\" + relativePath;
    const std::string destination = destinationFolder + "\\" + relativePath;
    if (!addBpm)
        return CopyPlainLoop(source, destination);
    const int tempo = ParseLoopTempo(relativePath);
    const std::string fileName = FileNameOfPath(relativePath);
    // A loop that can't be tagged whole is kept as it stands, and its line says it carries no tempo. A
    // tagged copy that can't be saved (a full disk) is passed over like any other failed copy.
    const TempoTagging tagging = tempo >= kLowestTempo && tempo <= kHighestTempo
                                     ? WriteWithTempo(source, destination, static_cast<std::uint32_t>(tempo))
                                     : TempoTagging::Refused;
    LoopCopy copy = tagging == TempoTagging::Written ? LoopCopy::Written : LoopCopy::Failed;
    if (tagging != TempoTagging::Refused) {
        report.LoopTagged(fileName, tempo);
    } else {
        copy = CopyPlainLoop(source, destination);
        report.LoopTagged(fileName, 0);
    }
    report.PumpMessages();
    return copy;
}

}  // namespace

StageOutcome RunLoopStage(RunReport& report, RunProgress& progress, const std::string& libraryPath, const std::string& outputRoot,
                          bool addBpm, RunSummary& made, PassedOverList& passedOver) {
    const std::string sourceFolder = libraryPath + "\\Samples\\Loops";
    const std::string destinationFolder = outputRoot + "\\Loops";
    report.StageBegun(RunStage::Loops);
    platform::CreateFolders(destinationFolder, platform::PathKind::Folder);
    report.PumpMessages();

    std::vector<std::string> loops;
    FindWavFiles(loops, sourceFolder, "", outputRoot);
    progress.BeginStage(RunStage::Loops, loops.size());
    std::string folderMade;  // the listing gives a folder's loops one after another: each folder is made once
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (report.StopRequested())
            return StageOutcome::EndedRun;
        progress.Item(i);
        const std::string folder = FolderOfPath(destinationFolder + "\\" + loops[i]);
        if (folder != folderMade) {
            platform::CreateFolders(folder, platform::PathKind::Folder);
            folderMade = folder;
        }
        const LoopCopy copy = CopyLoop(report, sourceFolder, destinationFolder, loops[i], addBpm);
        if (platform::PathExists(destinationFolder + "\\" + loops[i]))
            ++made.Loops;
        else if (copy == LoopCopy::Failed) {
            const bool found = platform::PathExists(sourceFolder + "\\" + loops[i]);
            passedOver.push_back({kLoopsAccountName, loops[i],
                                  found ? PassedOverReason::NotCopied : PassedOverReason::NotFound});
        }
    }
    return StageOutcome::RanToEnd;
}

int ParseLoopTempo(const std::string& relativePath) {
    const auto open = relativePath.find('[');
    if (open == std::string::npos || open == 0)
        return 0;
    const std::string rest = relativePath.substr(open + 1);
    const auto close = rest.find(']');
    if (close == std::string::npos || close == 0)
        return 0;
    return LeadingInteger(rest.substr(0, close));
}

}  // namespace kitvane
