#include "convert/sample_copy.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "media/vorbis_decoder.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "text/path_operations.h"

namespace kitvane {

namespace {

// A group file's reference with every "/" as "\".
std::string BackslashSeparated(std::string reference) {
    std::replace(reference.begin(), reference.end(), '/', '\\');
    return reference;
}

constexpr std::size_t kBlock = 1 << 16;
constexpr std::uint64_t kWholeFile = std::numeric_limits<std::uint64_t>::max();
// What a copy known by its size and time is compared over: one page, enough to tell two sounds apart.
constexpr std::uint64_t kFirstBlock = 4096;

// True when both streams hold the same bytes to their ends, or over their first most bytes.
bool SameBytes(platform::InputStream& first, platform::InputStream& second, std::uint64_t most) {
    std::string firstBlock(static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, most)), '\0');
    std::string secondBlock(firstBlock.size(), '\0');
    for (std::uint64_t compared = 0; compared < most; compared += firstBlock.size()) {
        const std::size_t got = first.Read(firstBlock.data(), firstBlock.size());
        if (second.Read(secondBlock.data(), firstBlock.size()) != got ||
            firstBlock.compare(0, got, secondBlock, 0, got) != 0)
            return false;
        if (got < firstBlock.size())
            return true;
    }
    return true;
}

// True when the file at path and the source begin with the same bytes, over up to most bytes.
bool StartsAlike(const std::string& path, platform::InputStream& source, std::uint64_t most) {
    const std::unique_ptr<platform::InputStream> existing = platform::OpenForReading(path);
    return existing != nullptr && source.Seek(0) && SameBytes(*existing, source, most);
}

// True when the file at path, of the given status, holds exactly the source's bytes: sizes first, then
// the bytes from the start.
bool HoldsSourceBytes(const std::string& path, const platform::FileStatus& status,
                      platform::InputStream& source) {
    return !status.isDirectory && status.size == source.Length() && StartsAlike(path, source, kWholeFile);
}

// True when the file at path, of the given status, is a copy made earlier from the source as it stands:
// copies carry their source's modification time, so one with the source's size and time is taken after
// comparing only its first block. That block tells apart two sounds of one name, size and time (files
// of a library unpacked together), one of which the copy may hold.
bool LooksCopiedFrom(const std::string& path, const platform::FileStatus& status,
                     platform::InputStream& source) {
    return platform::MatchesSizeAndTime(status, source.Length(), source.ModifiedTime()) &&
           StartsAlike(path, source, kFirstBlock);
}

// "Kick.wav" for the first candidate, then "Kick (2).wav", "Kick (3).wav", ...
std::string CandidateName(const std::string& fileName, int candidate) {
    if (candidate == 1)
        return fileName;
    const std::string stem = StripExtension(fileName);
    return stem + " (" + std::to_string(candidate) + ")" + fileName.substr(stem.size());
}

// True when the file at path holds exactly the source's bytes.
bool FileHoldsSourceBytes(const std::string& path, platform::InputStream& source) {
    return HoldsSourceBytes(path, platform::StatusOf(path), source);
}

// Where a sample goes: the name it takes, and whether its bytes still have to be copied there (over the
// file there, for a copy an earlier run made from this sample that no longer holds its bytes).
struct Placement {
    std::string name;
    bool copyNeeded = false;
    SampleCopies::Mode mode = SampleCopies::Mode::NoReplace;
};

// True when the file at destination, of the given status, already holds the source's bytes: in a full
// check compared to the end, otherwise taken by its size, time and first block when it looks copied.
bool AlreadyHolds(const std::string& destination, const platform::FileStatus& status,
                  platform::InputStream& source, bool fullCheck) {
    return (!fullCheck && LooksCopiedFrom(destination, status, source)) ||
           HoldsSourceBytes(destination, status, source);
}

// The first candidate name that is free, where the copy goes, or that holds the source's bytes. A name
// that copies is still making a copy under stands for that copy's source; one that differs from such a
// name only in case waits for the copies, so that the file system tells whether they are one file.
Placement PlaceCopy(platform::InputStream& source, const std::string& sourcePath, const std::string& folder,
                    const std::string& fileName, SampleCopies& copies, bool fullCheck) {
    for (int candidate = 1;; ++candidate) {
        const std::string name = CandidateName(fileName, candidate);
        const std::string destination = folder + name;
        if (const std::string* copiedSource = copies.SourceCopiedTo(destination)) {
            if (*copiedSource == sourcePath || FileHoldsSourceBytes(*copiedSource, source))
                return {name, false};
            continue;
        }
        if (copies.CopiedToCaseVariantOf(destination))
            copies.WaitForAll();
        const platform::FileStatus existing = platform::StatusOf(destination);
        // A copy that fails all the same is passed over; the program still names the file.
        if (!existing.exists)
            return {name, true};
        if (AlreadyHolds(destination, existing, source, fullCheck))
            return {name, false};
    }
}

// The name an earlier run copied this sample to, when this run has put nothing else there: kept when
// it still holds the sample's bytes, else copied over, so a changed sample replaces its copy instead of
// taking a new name beside it.
std::optional<Placement> PlaceOverEarlierCopy(platform::InputStream& source, const std::string& sourcePath,
                                              const std::string& folder, const IndexEntry& earlier,
                                              SampleCopies& copies, const RerunIndex& index) {
    const std::string name = RerunIndex::FileNameOf(earlier);
    const std::string destination = folder + name;
    const std::string* recorded = index.SourceRecordedAt(destination);
    if (copies.SourceCopiedTo(destination) != nullptr || copies.CopiedToCaseVariantOf(destination) ||
        (recorded != nullptr && *recorded != sourcePath))
        return std::nullopt;
    const platform::FileStatus existing = platform::StatusOf(destination);
    if (existing.isDirectory)
        return std::nullopt;
    if (existing.exists && AlreadyHolds(destination, existing, source, index.FullCheck()))
        return Placement{name, false};
    return Placement{name, true, SampleCopies::Mode::Replace};
}

// Decodes the Ogg Vorbis file at source into a WAV file at destination, which appears only when whole,
// replacing a file there only in mode Replace. False when the source doesn't decode or the file can't be
// written.
bool WriteDecodedPreview(const std::string& source, const std::string& destination,
                         platform::OutputFile::Mode mode) {
    const std::unique_ptr<platform::InputStream> input = platform::OpenForReading(source);
    if (input == nullptr)
        return false;
    const std::unique_ptr<platform::OutputFile> out = platform::CreateOutputFile(destination);
    return out != nullptr && media::DecodeVorbisToWave(*input, *out) && out->Commit(mode);
}

// Records in index (when there is one) the output at destination made from source, of status
// sourceStatus, when written is true; a file found there that this run did not write is only claimed.
void RecordOutput(RerunIndex* index, OutputKind kind, const std::string& destination, const std::string& source,
                  const platform::FileStatus& sourceStatus, bool written) {
    if (index == nullptr)
        return;
    if (written)
        index->Record(kind, destination, source, sourceStatus.size, sourceStatus.modified, 0);
    else if (platform::PathExists(destination))
        index->Claim(destination);
}

}  // namespace

PlacedSample PlaceSample(const std::string& source, const std::string& folder, const std::string& fileName,
                         SampleCopies& copies, const PassedOverSample& origin, const TraceSink& trace) {
    RerunIndex* index = copies.Index();
    const IndexEntry* earlier = index != nullptr ? index->EarlierCopy(folder, source) : nullptr;
    if (earlier != nullptr && index->Vouches(*earlier, index->SourceStatus(source)) &&
        copies.SourceCopiedTo(folder + RerunIndex::FileNameOf(*earlier)) == nullptr) {
        index->Keep(*earlier);
        return {RerunIndex::FileNameOf(*earlier), static_cast<std::uint32_t>(earlier->measure), earlier->format,
                std::nullopt};
    }
    std::unique_ptr<platform::InputStream> stream = platform::OpenForReading(source);
    if (stream == nullptr) {
        const auto reason =
            platform::PathExists(source) ? PassedOverReason::NotCopied : PassedOverReason::NotFound;
        // A sample still in the library keeps its earlier copy; that of a sample gone is removed.
        if (index != nullptr && earlier != nullptr && reason == PassedOverReason::NotCopied)
            index->Claim(folder + RerunIndex::FileNameOf(*earlier));
        return {fileName, 0, {}, reason};
    }
    CWaveParser parser;
    {
        // The header is read in one block from the handle that then copies the file.
        platform::BufferedInputStream header(*stream);
        parser.Parse(header, trace);
    }
    const std::optional<Placement> overEarlier =
        earlier != nullptr ? PlaceOverEarlierCopy(*stream, source, folder, *earlier, copies, *index) : std::nullopt;
    const Placement placement =
        overEarlier ? *overEarlier
                    : PlaceCopy(*stream, source, folder, fileName, copies, index != nullptr && index->FullCheck());
    if (index != nullptr)
        index->Record(OutputKind::SampleCopy, folder + placement.name, source, stream->Length(),
                      stream->ModifiedTime(), parser.frameCount, parser.Format());
    if (placement.copyNeeded)
        copies.Copy(std::move(stream), source, folder + placement.name, origin, placement.mode);
    return {placement.name, parser.frameCount, parser.Format(), std::nullopt};
}

ProgramSample CopySample(const std::string& source, const std::string& programFolder, SampleCopies& copies,
                         const PassedOverSample& origin, const TraceSink& trace) {
    const PlacedSample placed =
        PlaceSample(source, programFolder, WavCopyName(FileNameOfPath(source)), copies, origin, trace);
    return {placed.fileName, StripExtension(placed.fileName), std::to_string(placed.frames), placed.passedOver};
}

std::optional<std::string> ReferencedSamplePath(const LibraryModel& library, const std::string& reference) {
    const std::string relativePath = BackslashSeparated(reference);
    if (relativePath.empty() || !StaysInsideLibrary(relativePath))
        return std::nullopt;
    return library.Files.FindIgnoringCase(relativePath).value_or(library.LibraryPath + "\\" + relativePath);
}

ProgramSample CopyReferencedSample(const LibraryFiles& library, const std::string& reference,
                                   const std::string& programFolder, SampleCopies& copies,
                                   const std::string& programName, const TraceSink& trace) {
    if (reference.empty())
        return {"", "", "0", std::nullopt};
    const std::string relativePath = BackslashSeparated(reference);
    // A reference that is not placed keeps its file name in the program, as a copy would take it.
    const auto unplaced = [&relativePath](PassedOverReason reason) {
        const std::string fileName = WavCopyName(FileNameOfPath(relativePath));
        return ProgramSample{fileName, StripExtension(fileName), "0", reason};
    };
    // A reference that climbs out of the library is named in the program like a missing sample, but
    // nothing outside the library is ever read or copied.
    if (!StaysInsideLibrary(relativePath))
        return unplaced(PassedOverReason::OutsideLibrary);
    const std::optional<std::string> source = library.FindIgnoringCase(relativePath);
    if (!source)
        return unplaced(PassedOverReason::NotFound);
    const PassedOverSample origin{programName, reference};
    return CopySample(*source, programFolder, copies, origin, trace);
}

void PlacePreview(const std::string& previewSource, const std::string& waveDestination,
                  const std::string& copyDestination, RunReport& report, RerunIndex* index) {
    const platform::FileStatus source = SourceStatusOf(index, previewSource);
    if (!source.exists)
        return;
    report.SamplePlaced("[Previews]");
    const IndexEntry* earlier = nullptr;
    if (index != nullptr)
        earlier = index->Earlier(waveDestination) ? index->Earlier(waveDestination) : index->Earlier(copyDestination);
    if (earlier != nullptr && index->Vouches(*earlier, source)) {
        index->Keep(*earlier);
        return;
    }
    // A preview an earlier run made from a source since changed is made again over it.
    const auto mode = earlier != nullptr ? platform::OutputFile::Mode::Replace : platform::OutputFile::Mode::NoReplace;
    platform::CreateFolders(waveDestination, platform::PathKind::File);
    // A preview found under the name this run gives it is taken as one an earlier run made.
    if (mode == platform::OutputFile::Mode::NoReplace && platform::PathExists(waveDestination)) {
        RecordOutput(index, OutputKind::Preview, waveDestination, previewSource, source, true);
        return;
    }
    if (WriteDecodedPreview(previewSource, waveDestination, mode)) {
        RecordOutput(index, OutputKind::Preview, waveDestination, previewSource, source, true);
        return;
    }
    const bool copied = mode == platform::OutputFile::Mode::Replace
                            ? platform::CopyFileReplacing(previewSource, copyDestination)
                            : platform::CopyFileNoReplace(previewSource, copyDestination);
    RecordOutput(index, OutputKind::Preview, copyDestination, previewSource, source, copied);
}

bool PlaceIndexedCopy(RerunIndex* index, OutputKind kind, const std::string& source, const std::string& destination) {
    const platform::FileStatus sourceStatus = SourceStatusOf(index, source);
    const IndexEntry* earlier = index != nullptr ? index->Earlier(destination) : nullptr;
    if (earlier != nullptr && earlier->measure == 0 && index->Vouches(*earlier, sourceStatus)) {
        index->Keep(*earlier);
        return true;
    }
    const bool copied = earlier != nullptr ? platform::CopyFileReplacing(source, destination)
                                           : platform::CopyFileNoReplace(source, destination);
    // A copy found in place that carries its source's size and time is indexed as this run's own.
    const bool asCopied =
        copied || platform::MatchesSizeAndTime(platform::StatusOf(destination), sourceStatus.size, sourceStatus.modified);
    RecordOutput(index, kind, destination, source, sourceStatus, asCopied);
    return asCopied || platform::PathExists(destination);
}

}  // namespace kitvane
