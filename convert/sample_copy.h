#pragma once
// One sample (or preview) of the library copied beside the program that names it. Copies never replace
// an existing file and appear under their final name only when complete; failures are passed over.
#include <cstdint>
#include <optional>
#include <string>

#include "convert/passed_over.h"
#include "convert/sample_copies.h"
#include "riff/wave_parser.h"
#include "session/library_model.h"
#include "session/run_report.h"

namespace kitvane {

// A sample kept beside a program: the file name it took, and its length in frames and format as measured
// (or, for a copy the rerun index vouches for, as the index keeps them). passedOver says why a sample was
// not placed (it can't be found or read); a copy that fails later is reported by the copies.
struct PlacedSample {
    std::string fileName;
    std::uint32_t frames = 0;
    SampleFormat format;
    std::optional<PassedOverReason> passedOver;
    bool operator==(const PlacedSample&) const = default;
};

// Opens source once, measures it with the WAV reader (its trace to trace) and keeps a copy of it in
// folder (which exists and ends with "\") under the first of fileName, "stem (2).ext", "stem (3).ext",
// ... that is either free, where copies makes the copy, or already holds exactly the source's bytes
// (on the disk, or as a copy that copies is still making), which are then not copied again (a copy with
// the source's size and modification time is taken for such without reading it); so a
// program never names a different sound that sits under the same name. The length is the source's: an
// existing copy may be an older file. A source that can't be read keeps fileName, is not copied and has
// 0 frames. origin names the sample in the account of what was passed over.
PlacedSample PlaceSample(const std::string& source, const std::string& folder, const std::string& fileName,
                         SampleCopies& copies, const PassedOverSample& origin, const TraceSink& trace = {});

// A sample of the library kept beside the program that names it.
struct ProgramSample {
    std::string fileName;    // the name its copy took
    std::string sampleName;  // that name without extension, as the program names the sample
    std::string frameCount;  // its length in frames, in decimal: "0" when it can't be read
    std::optional<PassedOverReason> passedOver;  // why it was not placed, when it was not
};

// Copies the sample at source into programFolder (which exists and ends with "\") by PlaceSample, under
// its own file name with a WAV file's extension in lower case (WavCopyName), measuring it on the way.
ProgramSample CopySample(const std::string& source, const std::string& programFolder, SampleCopies& copies,
                         const PassedOverSample& origin, const TraceSink& trace = {});

// The file a group file's sample reference names: reference is relative to the library, "/" or "\"
// separated; a path missing as written is the file of library.Files found ignoring the case of its
// letters, when there is one. None for an empty reference and for one that would leave the library.
std::optional<std::string> ReferencedSamplePath(const LibraryModel& library, const std::string& reference);

// CopySample for a sample that a group file names: reference is relative to the library whose files the
// run's walk found, "/" or "\" separated; a path missing as written is looked for again ignoring the
// case of its letters. A reference that would leave the library is neither read nor copied: it keeps
// its file name and gets frame count "0". An empty reference copies nothing and gives empty names.
// programName names the program in the account of what was passed over.
ProgramSample CopyReferencedSample(const LibraryFiles& library, const std::string& reference,
                                   const std::string& programFolder, SampleCopies& copies,
                                   const std::string& programName, const TraceSink& trace = {});

// A drum program's Ogg Vorbis preview: when previewSource exists, adds "[Previews]" to the waves list,
// makes the destinations' folder and writes the preview there decoded into a 16-bit WAV file at
// waveDestination, or, when it can't be decoded, copies it unchanged to copyDestination; otherwise does
// nothing. Neither replaces an existing file, and a preview already at waveDestination is kept, except
// one that index (when given) lists as made from this source: kept unopened when it vouches for it,
// else made again over it.
void PlacePreview(const std::string& previewSource, const std::string& waveDestination,
                  const std::string& copyDestination, RunReport& report, RerunIndex* index = nullptr);

// A plain copy of the file at source kept at destination, whose folder exists: kept unopened when index
// (when given) vouches for it, copied over it when index lists it as made from this source, otherwise
// copied there unless a file is there already. True when a file is at destination afterwards.
bool PlaceIndexedCopy(RerunIndex* index, OutputKind kind, const std::string& source,
                      const std::string& destination);

}  // namespace kitvane
