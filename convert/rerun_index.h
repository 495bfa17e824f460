#pragma once
// The rerun index: what a run wrote into an output root, so that the next run into it trusts, as a quick
// check of sizes and modification times, what has not changed since, and opens neither that source nor
// its output again. It lies in the output root as ".kitvane-index" (hidden on Windows) and is written
// whole at the end of every run, a stopped one included. Deleting it is always safe: what the index
// does not vouch for is compared as it would be without one.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_system.h"
#include "riff/wave_parser.h"
#include "session/library_files.h"
#include "session/run_report.h"

namespace kitvane {

inline constexpr const char* kRerunIndexName = ".kitvane-index";

// What an output of a run is.
// An expansion's drawn cover belongs to no stage and is never removed.
enum class OutputKind : char { SampleCopy = 'S', Loop = 'L', Preview = 'P', Program = 'X', Cover = 'C' };

// A loop's measure when its name carries a tempo but it could not be tagged, so it was copied as it is.
inline constexpr std::uint64_t kTaggingRefused = 1000;

// One output as a run left it, and what it was made from.
struct IndexEntry {
    OutputKind kind = OutputKind::SampleCopy;
    RunStage stage = RunStage::DrumKits;  // what a stage no longer writes is removed after it ran to its end
    std::string output;  // path text relative to the output root
    std::string source;  // path text of the file it was made from; empty for a program
    std::uint64_t sourceSize = 0;
    platform::FileTime sourceTime = 0;
    // What the run measured or made: a sample copy's frame count; a loop's tempo tag (0 for a plain
    // copy, kTaggingRefused); a program's recipe, the digest of everything its text is made from (the
    // code's version, the templates, its name, and each pad's or keygroup's samples' names and lengths,
    // velocities and the values the options give it), taken before its text is filled.
    std::uint64_t measure = 0;
    // A sample copy's format as the run measured its source; nothing for other outputs, whose sources
    // the run copies, tags or decodes without measuring them.
    SampleFormat format;
    std::uint64_t outputSize = 0;
    platform::FileTime outputTime = 0;  // as read back after writing; 0 until then
    platform::FileTime checkedAt = 0;   // when the run that last compared source and output began
    bool operator==(const IndexEntry&) const = default;
};

// The index file's text, and its entries read back from such text. Nothing for text that is not
// wholly an index of this version (damaged, cut short, another version, a path leaving the root).
std::string FormatIndex(const std::vector<IndexEntry>& entries);
std::optional<std::vector<IndexEntry>> ParseIndex(std::string_view text);

// The digest of bytes (xxHash's XXH3, 64 bits), from which programs' recipes are made.
std::uint64_t DigestOf(std::string_view bytes);

// The index of one run into one output root: the earlier run's entries, and what this run writes or
// keeps. Used by the run's working thread only.
class RerunIndex {
public:
    // The earlier run's entries from the index file in outputRoot (none when it is missing, damaged or
    // of another version); this run begins now. In a full check nothing is vouched for. sources, when
    // given, are the library's files as this run's walk found them, and outlive the index.
    RerunIndex(std::string outputRoot, bool fullCheck, const LibraryFiles* sources = nullptr);

    bool FullCheck() const { return fullCheck_; }
    // The status of a source file: as this run's walk of the library found it, so that the quick check
    // asks the file system nothing more of a source; asked of the file system without a walk.
    platform::FileStatus SourceStatus(const std::string& path) const;

    // What the outputs recorded from now on belong to; RanToEnd says the stage saw all it writes.
    void BeginStage(RunStage stage) { stage_ = stage; }
    void StageRanToEnd() { completedStages_.insert(stage_); }

    // The earlier run's entry for the output at path (path text), null when it has none.
    const IndexEntry* Earlier(const std::string& outputPath) const;
    // The earlier run's copy of the sample at source in folder (ending with "\"), null when none.
    const IndexEntry* EarlierCopy(const std::string& folder, const std::string& source) const;
    // The output's name within its folder.
    static std::string FileNameOf(const IndexEntry& entry);

    // True when an earlier entry may be trusted without opening anything: its source, of status source,
    // has the indexed size and time and had settled before the earlier run began (a change within the
    // same tick of the clock could otherwise go unseen), and its output is there with its indexed size
    // and time. Never in a full check.
    bool Vouches(const IndexEntry& entry, const platform::FileStatus& source) const;
    // For an output made from no file of the library (a program, a drawn cover), whose measure is a
    // digest of what it is made from: when the earlier run's entry has that measure and its output is
    // still as indexed, keeps it and says so. Never in a full check.
    bool KeepsUnchanged(const std::string& outputPath, std::uint64_t measure);

    // This run keeps an output the index vouched for, as it stands.
    void Keep(const IndexEntry& entry);
    // This run wrote, or found in place, the output at outputPath made from source of this size and time;
    // the output's own size and time are read back when the index is written.
    void Record(OutputKind kind, const std::string& outputPath, const std::string& source,
                std::uint64_t sourceSize, platform::FileTime sourceTime, std::uint64_t measure,
                const SampleFormat& format = {});
    // This run names the output at outputPath without knowing what lies there (a copy that failed, a
    // program that could not be saved): it is not removed, and its earlier entry is kept.
    void Claim(const std::string& outputPath);
    // This run's record of the output at outputPath is dropped, as writing it failed; the output is
    // claimed, so the earlier run's entry stays (its source no longer matches) and nothing is removed.
    void Forget(const std::string& outputPath);
    // The source this run recorded at outputPath, null when none.
    const std::string* SourceRecordedAt(const std::string& outputPath) const;

    // Ends the run: removes each earlier output of a stage that ran to its end which this run neither
    // wrote nor named, when it still has its indexed size and time (a file the index does not list, or
    // one changed since, is never removed), then writes the index of what this run wrote and kept, with
    // the earlier entries of what it did not reach.
    void Finish();

private:
    std::string Relative(const std::string& outputPath) const;
    bool OutputAsIndexed(const IndexEntry& entry) const;
    std::string PathOf(const IndexEntry& entry) const;

    std::string root_;
    const LibraryFiles* sources_;
    std::string earlierText_;  // the index file as the run found it, not written again when unchanged
    bool fullCheck_;
    platform::FileTime startedAt_;
    RunStage stage_ = RunStage::DrumKits;
    std::set<RunStage> completedStages_;
    std::unordered_map<std::string, IndexEntry> earlier_;          // by output
    std::unordered_map<std::string, std::string> earlierCopies_;   // output by folder and source
    std::map<std::string, IndexEntry> current_;                    // by output
    std::set<std::string> claimed_;
};

// The status of a source: as index's walk found it (RerunIndex::SourceStatus), or without an index as
// the file system gives it.
platform::FileStatus SourceStatusOf(const RerunIndex* index, const std::string& path);

}  // namespace kitvane
