#include "batch/loop_stage.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "convert/sample_copy.h"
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

// A plain copy of a loop: one that index vouches for is kept unopened, one an earlier run made from it
// is copied over, and any other file is never replaced.
LoopCopy CopyPlainLoop(RerunIndex* index, const std::string& source, const std::string& destination) {
    if (index != nullptr)
        return PlaceIndexedCopy(index, OutputKind::Loop, source, destination) ? LoopCopy::Written : LoopCopy::Failed;
    if (platform::CopyFileNoReplace(source, destination))
        return LoopCopy::Written;
    return platform::PathExists(destination) ? LoopCopy::AlreadyThere : LoopCopy::Failed;
}

bool Taggable(int tempo) {
    return tempo >= kLowestTempo && tempo <= kHighestTempo;
}

// The line of a loop with a taggable tempo: its tempo when tagged, 0 when kept as it is.
void ReportTagging(RunReport& report, const std::string& relativePath, int tempo) {
    report.LoopTagged(FileNameOfPath(relativePath), tempo);
    report.PumpMessages();
}

// A loop that index vouches for, tagged or copied as this run would make it, is kept unopened with the
// line its tagging gave. False when it is not.
bool KeepIndexedLoop(RunReport& report, RerunIndex* index, const std::string& source,
                     const std::string& destination, const std::string& relativePath, bool addBpm) {
    const IndexEntry* earlier = index != nullptr ? index->Earlier(destination) : nullptr;
    if (earlier == nullptr)
        return false;
    const int tempo = addBpm ? ParseLoopTempo(relativePath) : 0;
    const bool asWanted = Taggable(tempo)
                              ? earlier->measure == static_cast<std::uint64_t>(tempo) || earlier->measure == kTaggingRefused
                              : earlier->measure == 0;
    if (!asWanted || !index->Vouches(*earlier, index->SourceStatus(source)))
        return false;
    index->Keep(*earlier);
    if (addBpm)
        ReportTagging(report, relativePath, Taggable(tempo) && earlier->measure != kTaggingRefused ? tempo : 0);
    return true;
}

// One loop: tagged when tempos are wanted and its path carries one, else copied without replacing.
LoopCopy CopyLoop(RunReport& report, RerunIndex* index, const std::string& source, const std::string& destination,
                  const std::string& relativePath, bool addBpm) {
    if (!addBpm)
        return CopyPlainLoop(index, source, destination);
    const int tempo = ParseLoopTempo(relativePath);
    const platform::FileStatus sourceStatus = SourceStatusOf(index, source);
    // A loop that can't be tagged whole is kept as it stands, and its line says it carries no tempo. A
    // tagged copy that can't be saved (a full disk) is passed over like any other failed copy.
    const TempoTagging tagging = Taggable(tempo) ? WriteWithTempo(source, destination, static_cast<std::uint32_t>(tempo))
                                                 : TempoTagging::Refused;
    LoopCopy copy = tagging == TempoTagging::Written ? LoopCopy::Written : LoopCopy::Failed;
    if (tagging != TempoTagging::Refused) {
        const bool inPlace = tagging == TempoTagging::Written || tagging == TempoTagging::Unchanged;
        if (index != nullptr && inPlace)
            index->Record(OutputKind::Loop, destination, source, sourceStatus.size, sourceStatus.modified,
                          static_cast<std::uint64_t>(tempo));
    } else {
        copy = CopyPlainLoop(index, source, destination);
        if (index != nullptr && Taggable(tempo) && index->SourceRecordedAt(destination) != nullptr)
            index->Record(OutputKind::Loop, destination, source, sourceStatus.size, sourceStatus.modified,
                          kTaggingRefused);
    }
    ReportTagging(report, relativePath, tagging != TempoTagging::Refused ? tempo : 0);
    return copy;
}

}  // namespace

StageOutcome RunLoopStage(RunReport& report, RunProgress& progress, const LibraryFiles& library,
                          const std::string& outputRoot, bool addBpm, RunSummary& made, PassedOverList& passedOver,
                          RerunIndex* index) {
    const std::string sourceFolder = library.Root() + "\\" + kLoopsFolder;
    const std::string destinationFolder = outputRoot + "\\Loops";
    report.StageBegun(RunStage::Loops);
    platform::CreateFolders(destinationFolder, platform::PathKind::Folder);
    report.PumpMessages();

    const std::vector<std::string> loops = WavFilesBelow(library, kLoopsFolder);
    progress.BeginStage(RunStage::Loops, loops.size());
    std::string folderMade;  // the listing gives a folder's loops one after another: each folder is made once
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (report.StopRequested())
            return StageOutcome::EndedRun;
        progress.Item(i);
        const std::string source = sourceFolder + "\\" + loops[i];
        const std::string destination = destinationFolder + "\\" + loops[i];
        if (KeepIndexedLoop(report, index, source, destination, loops[i], addBpm)) {
            ++made.Loops;
            continue;
        }
        const std::string folder = FolderOfPath(destination);
        if (folder != folderMade) {
            platform::CreateFolders(folder, platform::PathKind::Folder);
            folderMade = folder;
        }
        const LoopCopy copy = CopyLoop(report, index, source, destination, loops[i], addBpm);
        if (platform::PathExists(destination))
            ++made.Loops;
        else if (copy == LoopCopy::Failed) {
            const bool found = platform::PathExists(source);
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
