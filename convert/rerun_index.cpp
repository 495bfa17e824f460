/*
 * Reads and writes the index file of an output root and keeps, for one run, what the earlier run
 * left and what this run writes, keeps or claims. The constructor parses the earlier file into
 * earlier_, keyed by output path relative to the root, with earlierCopies_ finding sample copies
 * by folder and source. While stages run they call Keep, Record, Claim and Forget, which fill
 * current_ and claimed_. Finish must come last: it removes stale earlier outputs of completed
 * stages, reads back the sizes and times of outputs written this run, and rewrites the file only
 * when its text changed.
 */
#include "convert/rerun_index.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <utility>

#include "text/path_operations.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace kitvane {
namespace {

// The first line names the format and its version; the last counts the entries, so a file cut short
// anywhere is told from a whole one. Each entry is one line of tab-separated fields.
constexpr std::string_view kHeader = "kitvane-index 3\n";
// The count line is "end " and the entry count, such as "end 2" after two entries.
constexpr std::string_view kEndPrefix = "end ";
// The two-letter kind and stage, output, source, and ten numbers, in the order FormatIndex writes
// them.
constexpr std::size_t kFields = 13;
// An index far beyond any library's is not read: the run then compares everything.
constexpr std::uint64_t kLargestIndex = 64ull << 20;

// Path text may hold any byte but these, which the index's lines and fields are made of.
std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        // Percent is escaped too, so a path's own "%09" is written "%2509" and reads back as
        // "%09", not as a tab.
        case '%': out += "%25"; break;
        case '\t': out += "%09"; break;
        case '\n': out += "%0A"; break;
        case '\r': out += "%0D"; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        // At a field's end substr gives fewer than two characters, so "a%0" gives code "0", which
        // matches nothing and fails the whole field.
        const std::string_view code = field.substr(i + 1, 2);
        if (code == "25")
            out += '%';
        else if (code == "09")
            out += '\t';
        else if (code == "0A")
            out += '\n';
        else if (code == "0D")
            out += '\r';
        else
            return std::nullopt;
        // Skips the two code characters; the loop's increment then moves past them.
        i += 2;
    }
    return out;
}

std::optional<std::uint64_t> Number(std::string_view field) {
    std::uint64_t value = 0;
    // from_chars refuses a sign, leading space and values beyond 64 bits, and the end check
    // refuses trailing bytes, so "12x" fails.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

// A number of a field that holds at most the largest value of T.
template <typename T>
bool ReadNumber(std::string_view field, T& value) {
    const std::optional<std::uint64_t> number = Number(field);
    // A value that fits 64 bits but not T is refused rather than cut: for a 16-bit T, 70000 fails.
    if (!number || *number > std::numeric_limits<T>::max())
        return false;
    value = static_cast<T>(*number);
    return true;
}

// A kind's letter in the file is the enum's own character, so 'X' reads back as Program; any other
// letter fails.
std::optional<OutputKind> KindOf(char c) {
    for (const OutputKind kind :
         {OutputKind::SampleCopy, OutputKind::Loop, OutputKind::Preview, OutputKind::Program, OutputKind::Cover})
        if (static_cast<char>(kind) == c)
            return kind;
    return std::nullopt;
}

// The stage's letter in the index.
constexpr RunStage kStages[] = {RunStage::DrumKits, RunStage::Loops, RunStage::Keygroups, RunStage::OneShots};
// Letters in the order of kStages: DrumKits 'D', Loops 'L', Keygroups 'K', OneShots 'O'.
constexpr char kStageLetters[] = "DLKO";

char LetterOf(RunStage stage) {
    return kStageLetters[static_cast<std::size_t>(std::find(std::begin(kStages), std::end(kStages), stage) -
                                                  std::begin(kStages))];
}

std::optional<RunStage> StageOf(char c) {
    // The search ends before the array's closing null character, so a null byte in the file is not
    // read as a stage.
    const char* letter = std::find(std::begin(kStageLetters), std::end(kStageLetters) - 1, c);
    if (letter == std::end(kStageLetters) - 1)
        return std::nullopt;
    return kStages[letter - std::begin(kStageLetters)];
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // Empty pieces are kept: "a\t\tb" gives three parts and text without the separator gives
        // itself alone, so a field count is exact.
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::optional<IndexEntry> ParseEntry(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    // The first field is exactly the kind letter and the stage letter, such as "XK" for a program
    // of the keygroup stage.
    if (fields.size() != kFields || fields[0].size() != 2)
        return std::nullopt;
    const auto kind = KindOf(fields[0][0]);
    const auto stage = StageOf(fields[0][1]);
    const auto output = Unescaped(fields[1]);
    const auto source = Unescaped(fields[2]);
    // An output that would leave the root is never trusted, and never removed.
    if (!kind || !stage || !output || !source || output->empty() || !StaysInsideLibrary(*output))
        return std::nullopt;
    IndexEntry entry;
    entry.kind = *kind;
    entry.stage = *stage;
    entry.output = std::move(*output);
    entry.source = std::move(*source);
    SampleFormat& format = entry.format;
    // The numbers are read in FormatIndex's order, each checked against its field's type; one
    // failure drops the whole entry, and with it the whole index.
    const bool read = ReadNumber(fields[3], entry.sourceSize) && ReadNumber(fields[4], entry.sourceTime) &&
                      ReadNumber(fields[5], entry.measure) && ReadNumber(fields[6], format.tag) &&
                      ReadNumber(fields[7], format.channels) && ReadNumber(fields[8], format.sampleRate) &&
                      ReadNumber(fields[9], format.bitsPerSample) && ReadNumber(fields[10], entry.outputSize) &&
                      ReadNumber(fields[11], entry.outputTime) && ReadNumber(fields[12], entry.checkedAt);
    // A sample copy's measure is a frame count, which is never beyond 32 bits.
    if (!read || (entry.kind == OutputKind::SampleCopy && entry.measure > std::numeric_limits<std::uint32_t>::max()))
        return std::nullopt;
    return entry;
}

// The key of a sample copy by where it lies and what it copies.
std::string CopyKey(std::string_view folder, std::string_view source) {
    // Folder "A" with source "B\C" and folder "A\B" with source "C" give different keys, since the
    // newline marks where the folder ends.
    std::string key(folder);
    key += '\n';
    key += source;
    return key;
}

}  // namespace

// Writes entries in the vector's order; Finish builds the vector from current_, a std::map sorted
// by output, so the same entries always give the same bytes and an unchanged index is not
// rewritten.
std::string FormatIndex(const std::vector<IndexEntry>& entries) {
    std::string text(kHeader);
    for (const IndexEntry& entry : entries) {
        text += static_cast<char>(entry.kind);
        text += LetterOf(entry.stage);
        for (const std::string* field : {&entry.output, &entry.source})
            text += '\t' + Escaped(*field);
        const SampleFormat& format = entry.format;
        for (const std::uint64_t number :
             {entry.sourceSize, entry.sourceTime, entry.measure, std::uint64_t{format.tag},
              std::uint64_t{format.channels}, std::uint64_t{format.sampleRate}, std::uint64_t{format.bitsPerSample},
              entry.outputSize, entry.outputTime, entry.checkedAt})
            text += '\t' + std::to_string(number);
        text += '\n';
    }
    text += std::string(kEndPrefix) + std::to_string(entries.size()) + '\n';
    return text;
}

std::optional<std::vector<IndexEntry>> ParseIndex(std::string_view text) {
    // Once the header and the final newline are cut off, Split gives one piece per line, the count
    // line last.
    if (text.size() <= kHeader.size() || text.substr(0, kHeader.size()) != kHeader || text.back() != '\n')
        return std::nullopt;
    text.remove_prefix(kHeader.size());
    text.remove_suffix(1);
    std::vector<IndexEntry> entries;
    for (const std::string_view line : Split(text, '\n')) {
        // An entry line has a tab as its third character, so it can never begin with "end ".
        if (line.substr(0, kEndPrefix.size()) == kEndPrefix) {
            const auto count = Number(line.substr(kEndPrefix.size()));
            // The count line is the last, and counts what came before it.
            if (!count || *count != entries.size() || line.data() + line.size() != text.data() + text.size())
                return std::nullopt;
            return entries;
        }
        std::optional<IndexEntry> entry = ParseEntry(line);
        if (!entry)
            return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    // Running out of lines without a count line means the file was cut short.
    return std::nullopt;
}

std::uint64_t DigestOf(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

RerunIndex::RerunIndex(std::string outputRoot, bool fullCheck, const LibraryFiles* sources)
    : root_(std::move(outputRoot)), sources_(sources), fullCheck_(fullCheck), startedAt_(platform::CurrentFileTime()) {
    const std::string path = root_ + "\\" + kRerunIndexName;
    const platform::FileStatus status = platform::StatusOf(path);
    // A missing file, a folder in its place or one over kLargestIndex leaves earlier_ empty, so
    // nothing is vouched for and every output is compared.
    if (!status.exists || status.isDirectory || status.size > kLargestIndex)
        return;
    std::optional<std::string> text = platform::ReadWholeFile(path);
    std::optional<std::vector<IndexEntry>> entries = text ? ParseIndex(*text) : std::nullopt;
    if (!entries)
        return;
    // The text is kept only when it parsed, so Finish skips rewriting an identical index.
    earlierText_ = std::move(*text);
    for (IndexEntry& entry : *entries) {
        if (entry.kind == OutputKind::SampleCopy)
            earlierCopies_[CopyKey(FolderOfPath(entry.output), entry.source)] = entry.output;
        // The output path is copied before the entry is moved, since the copy becomes the map's
        // key.
        std::string output = entry.output;
        earlier_.insert_or_assign(std::move(output), std::move(entry));
    }
}

platform::FileStatus RerunIndex::SourceStatus(const std::string& path) const {
    return sources_ != nullptr ? sources_->StatusOf(path) : platform::StatusOf(path);
}

std::string RerunIndex::Relative(const std::string& outputPath) const {
    // For root "C:\Out", "C:\Out\a.wav" gives "a.wav"; a path outside the root, the root itself or
    // the root with only a backslash gives an empty string, which no earlier entry has as
    // ParseEntry refuses empty outputs.
    if (outputPath.size() > root_.size() + 1 && outputPath.compare(0, root_.size(), root_) == 0 &&
        outputPath[root_.size()] == '\\')
        return outputPath.substr(root_.size() + 1);
    return {};
}

std::string RerunIndex::PathOf(const IndexEntry& entry) const {
    return root_ + "\\" + entry.output;
}

std::string RerunIndex::FileNameOf(const IndexEntry& entry) {
    return FileNameOfPath(entry.output);
}

const IndexEntry* RerunIndex::Earlier(const std::string& outputPath) const {
    const auto found = earlier_.find(Relative(outputPath));
    return found == earlier_.end() ? nullptr : &found->second;
}

const IndexEntry* RerunIndex::EarlierCopy(const std::string& folder, const std::string& source) const {
    std::string relativeFolder = Relative(folder);
    if (relativeFolder.empty())
        return nullptr;
    // Dropping the last character turns "Kit\" into "Kit", the form the constructor's keys were
    // built with.
    relativeFolder.pop_back();  // the folder's closing "\"
    const auto found = earlierCopies_.find(CopyKey(relativeFolder, source));
    // The lookup in earlier_ cannot miss: each value of earlierCopies_ is the key of an entry the
    // constructor put into earlier_, and that map's keys are never erased.
    return found == earlierCopies_.end() ? nullptr : &earlier_.at(found->second);
}

bool RerunIndex::OutputAsIndexed(const IndexEntry& entry) const {
    return platform::MatchesSizeAndTime(platform::StatusOf(PathOf(entry)), entry.outputSize, entry.outputTime);
}

bool RerunIndex::Vouches(const IndexEntry& entry, const platform::FileStatus& source) const {
    // The checks run cheapest first: the flag, the source status already at hand, the settled
    // test, and only then the output's status from the file system.
    return !fullCheck_ && platform::MatchesSizeAndTime(source, entry.sourceSize, entry.sourceTime) &&
           platform::SettledBy(entry.sourceTime, entry.checkedAt) && OutputAsIndexed(entry);
}

bool RerunIndex::KeepsUnchanged(const std::string& outputPath, std::uint64_t measure) {
    const IndexEntry* earlier = Earlier(outputPath);
    // Matching recipes still need the output to have its indexed size and time, so a program
    // changed on disk is filled again.
    if (fullCheck_ || earlier == nullptr || earlier->measure != measure || !OutputAsIndexed(*earlier))
        return false;
    Keep(*earlier);
    return true;
}

void RerunIndex::Keep(const IndexEntry& entry) {
    IndexEntry kept = entry;
    // The copy takes the current stage, so the output belongs to the stage that kept it this run.
    kept.stage = stage_;
    current_.insert_or_assign(entry.output, std::move(kept));
}

void RerunIndex::Record(OutputKind kind, const std::string& outputPath, const std::string& source,
                        std::uint64_t sourceSize, platform::FileTime sourceTime, std::uint64_t measure,
                        const SampleFormat& format) {
    std::string output = Relative(outputPath);
    if (output.empty())
        return;
    // Output size and time stay 0 here, read back by Finish after all writing; checkedAt is when
    // this run began.
    IndexEntry entry{kind, stage_, output, source, sourceSize, sourceTime, measure, format, 0, 0, startedAt_};
    current_.insert_or_assign(std::move(output), std::move(entry));
}

void RerunIndex::Claim(const std::string& outputPath) {
    claimed_.insert(Relative(outputPath));
}

void RerunIndex::Forget(const std::string& outputPath) {
    current_.erase(Relative(outputPath));
    // Claiming makes Finish carry the earlier entry forward and leave the file in place.
    Claim(outputPath);
}

const std::string* RerunIndex::SourceRecordedAt(const std::string& outputPath) const {
    const auto found = current_.find(Relative(outputPath));
    return found == current_.end() ? nullptr : &found->second.source;
}

void RerunIndex::Finish() {
    std::set<std::string> emptied;  // folders a file was removed from
    for (auto& [output, entry] : earlier_) {
        // Outputs this run recorded or kept are skipped; each of the others is carried forward or
        // removed.
        if (current_.count(output) != 0)
            continue;
        if (claimed_.count(output) != 0 || completedStages_.count(entry.stage) == 0 ||
            entry.kind == OutputKind::Cover) {
            current_.emplace(output, std::move(entry));  // not reached, or not known: checked next time
            continue;
        }
        // Removed only when it still has its indexed size and time; a missing or changed file
        // stays, and its entry is dropped either way.
        if (OutputAsIndexed(entry) && platform::RemoveFile(PathOf(entry)))
            emptied.insert(FolderOfPath(PathOf(entry)));
    }
    // Deepest first, each folder left empty goes, and then the folders above it that it leaves empty.
    for (auto folder = emptied.rbegin(); folder != emptied.rend(); ++folder) {
        // Walks upward while each folder removal succeeds and the path is longer than the root, so
        // the root itself is never removed.
        for (std::string path = *folder; path.size() > root_.size() && platform::RemoveEmptyFolder(path);)
            path = FolderOfPath(path);
    }
    std::vector<IndexEntry> entries;
    entries.reserve(current_.size());
    for (auto& [output, entry] : current_) {
        // Outputs recorded this run still have time 0; their size and time are read now, and a
        // record whose file is gone is left out of the index.
        if (entry.outputTime == 0) {
            const platform::FileStatus status = platform::StatusOf(PathOf(entry));
            if (!status.exists || status.isDirectory)
                continue;
            entry.outputSize = status.size;
            entry.outputTime = status.modified;
        }
        entries.push_back(std::move(entry));
    }
    const std::string text = FormatIndex(entries);
    // An unchanged text leaves the file and its modification time untouched.
    if (text == earlierText_)
        return;
    const std::string path = root_ + "\\" + kRerunIndexName;
    platform::ReplaceFileContent(path, text);
    platform::HideFile(path);
}

platform::FileStatus SourceStatusOf(const RerunIndex* index, const std::string& path) {
    return index != nullptr ? index->SourceStatus(path) : platform::StatusOf(path);
}

}  // namespace kitvane
