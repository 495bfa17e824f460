#include "groups/group_reader.h"

#include <cstddef>
#include <optional>

#include "groups/sample_path_corrections.h"
#include "platform/file_system.h"
#include "text/name_text.h"

namespace kitvane {
namespace {

constexpr std::string_view kCorrectedKitFile = "Abbey Road 60s Early Direct Kit.mxgrp";
constexpr std::size_t kShortestKitPath = 41;
// Runs of this length or shorter never hold a sample path worth keeping.
constexpr std::size_t kShortestRun = 11;
constexpr std::string_view kSamples = "Samples";

// Characters of UTF-8 text: every byte that does not continue a multi-byte sequence starts one.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const unsigned char byte : text) {
        if ((byte & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

bool IsPrintableAscii(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

bool IsContinuation(unsigned char byte, unsigned char lowest = 0x80, unsigned char highest = 0xBF) {
    return byte >= lowest && byte <= highest;
}

// The length of the well-formed UTF-8 multi-byte sequence at position, or 0 when none starts there: no
// overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t MultiByteSequenceAt(std::string_view bytes, std::size_t position) {
    const auto at = [&bytes, position](std::size_t offset) {
        return position + offset < bytes.size() ? static_cast<unsigned char>(bytes[position + offset]) : 0;
    };
    const unsigned char lead = at(0);
    if (lead >= 0xC2 && lead <= 0xDF)
        return IsContinuation(at(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char lowest = lead == 0xE0 ? 0xA0 : 0x80, highest = lead == 0xED ? 0x9F : 0xBF;
        return IsContinuation(at(1), lowest, highest) && IsContinuation(at(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char lowest = lead == 0xF0 ? 0x90 : 0x80, highest = lead == 0xF4 ? 0x8F : 0xBF;
        return IsContinuation(at(1), lowest, highest) && IsContinuation(at(2)) && IsContinuation(at(3)) ? 4 : 0;
    }
    return 0;
}

// How many bytes of text start at position: 1 for printable ASCII, the whole sequence for a well-formed
// UTF-8 character beyond ASCII, 0 for a byte that ends a run.
std::size_t TextBytesAt(std::string_view bytes, std::size_t position) {
    return IsPrintableAscii(static_cast<unsigned char>(bytes[position])) ? 1 : MultiByteSequenceAt(bytes, position);
}

// The position of the first ".wav" in the run, in any letter case.
std::size_t FindWavExtension(std::string_view run) {
    for (std::size_t at = 0; at + 4 <= run.size(); ++at) {
        if (EqualIgnoringAsciiCase(run.substr(at, 4), ".wav"))
            return at;
    }
    return std::string_view::npos;
}

// Group files store a path behind its length, whose last byte may itself be printable ("&" for 38
// bytes) and so open the run. When the run's first byte gives a length whose text ends a WAV file's
// name, the run is that text; a run that begins with "Samples" is a path already.
std::string_view WithoutLengthPrefix(std::string_view run) {
    if (run.empty() || run.starts_with(kSamples))
        return run;
    const auto length = static_cast<unsigned char>(run.front());
    if (1u + length > run.size())
        return run;
    const std::string_view text = run.substr(1, length);
    return text.size() > 4 && EqualIgnoringAsciiCase(text.substr(text.size() - 4), ".wav") ? text : run;
}

// The sample reference a run of text holds, if it looks like a sample path: long enough, with ".wav"
// (in any case) after its start, cut to begin at "Samples"; without "Samples" a ":" (an absolute path)
// drops it.
std::optional<std::string_view> ReferenceOfRun(std::string_view run) {
    run = WithoutLengthPrefix(run);
    if (run.size() < kShortestRun)
        return std::nullopt;
    const auto wav = FindWavExtension(run);
    if (wav == std::string_view::npos || wav == 0)
        return std::nullopt;
    const auto samples = run.find(kSamples);
    if (samples != std::string_view::npos)
        return run.substr(samples);
    if (run.find(':') != std::string_view::npos)
        return std::nullopt;
    return run;
}

}  // namespace

bool IsCorrectedKitGroup(const std::string& groupFilePath) {
    const std::string_view path = groupFilePath;
    return CharacterCount(path) >= kShortestKitPath && path.ends_with(kCorrectedKitFile);
}

void ReadGroupFile(const std::string& groupFilePath, const std::string& libraryFolder,
                   std::vector<std::string>& references) {
    const bool kitFlag = IsCorrectedKitGroup(groupFilePath);
    const std::optional<std::string> bytes = platform::ReadWholeFile(groupFilePath);
    if (!bytes)
        return;
    ReadGroupBytes(*bytes, kitFlag, libraryFolder, references);
}

void ReadGroupBytes(std::string_view bytes, bool kitFlag, const std::string& libraryFolder,
                    std::vector<std::string>& references) {
    std::size_t found = 0;
    std::size_t runStart = 0;
    // A run ends only at a byte that is neither printable ASCII nor part of a well-formed UTF-8
    // character; one still open at the end of the bytes is lost.
    for (std::size_t position = 0; position < bytes.size();) {
        if (const std::size_t text = TextBytesAt(bytes, position); text > 0) {
            position += text;
            continue;
        }
        const auto reference = ReferenceOfRun(bytes.substr(runStart, position - runStart));
        runStart = ++position;
        if (!reference)
            continue;
        references.push_back(
            CorrectSamplePath(std::string(*reference), CorrectionMode::Reader, found, libraryFolder, kitFlag));
        ++found;
    }
}

}  // namespace kitvane
