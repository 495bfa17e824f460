/*
 * Reads the program and block templates, keeps them for a run, and writes filled programs.
 * RunTemplates reads each set through ReadProgramTemplates, which reads the program template
 * before the block one and fingerprints both. It then hands out a pointer to the set it keeps.
 * WriteProgramFile and the placeholder helpers serve the stages that fill the texts.
 */
#include "convert/program_template.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "convert/rerun_index.h"
#include "platform/byte_stream.h"
#include "platform/file_system.h"

namespace kitvane {
namespace {

// Both texts, the program's length before it so that no two pairs of texts run together alike.
std::uint64_t TemplatesDigest(const std::string& program, const std::string& block, BlockKind kind) {
    const char kindMark = kind == BlockKind::DrumPad ? 'D' : 'K';
    // The length keeps program "ab" with block "c" apart from "a" with "bc" ("D2:abc" against
    // "D1:abc"); the mark keeps the same texts apart across the two kinds.
    return DigestOf(kindMark + std::to_string(program.size()) + ':' + program + block);
}

}  // namespace

std::string TemplatePath(const std::string& folder, const std::string& fileName) {
    return folder + "\\" + fileName;
}

bool TemplatePresent(const std::string& path) {
    return platform::StatusOf(path).exists;
}

std::string MissingTemplateMessage(const std::string& fileName) {
    return "Can't find the " + fileName + " - it should be where this app exe is!";
}

std::string ReadTemplate(const std::string& path, RunReport& report) {
    // A file that can't even be opened is passed over; one that opens and then fails is a file error.
    const std::unique_ptr<platform::InputStream> stream = platform::OpenForReading(path);
    if (stream == nullptr)
        return {};
    // The buffer is sized from the stream's length, so a short read means the file failed
    // part-way.
    std::string bytes(static_cast<std::size_t>(stream->Length()), '\0');
    if (stream->Read(bytes.data(), bytes.size()) != bytes.size()) {
        report.ShowFileError("An error occurred while reading " + path + ".");
        return {};
    }
    // find gives npos when there is no NUL, and min then keeps every byte.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    return bytes;
}

std::optional<std::string> ReadRequiredTemplate(const std::string& folder, const std::string& fileName,
                                                RunReport& report) {
    const std::string path = TemplatePath(folder, fileName);
    if (!TemplatePresent(path)) {
        report.ShowMessage(MissingTemplateMessage(fileName));
        return std::nullopt;
    }
    return ReadTemplate(path, report);
}

std::optional<ProgramTemplates> ReadProgramTemplates(const std::string& folder,
                                                     const std::string& programFile,
                                                     const std::string& blockFile, BlockKind blockKind,
                                                     RunReport& report) {
    std::optional<std::string> program = ReadRequiredTemplate(folder, programFile, report);
    // Stopping here means a missing program template gives one message and the block template is
    // not looked for.
    if (!program)
        return std::nullopt;
    std::optional<std::string> block = ReadRequiredTemplate(folder, blockFile, report);
    if (!block)
        return std::nullopt;
    // Computed before the texts are moved into the result.
    const std::uint64_t digest = TemplatesDigest(*program, *block, blockKind);
    return ProgramTemplates{std::move(*program), InstrumentBlockFiller(*block, blockKind), digest};
}

const ProgramTemplates* RunTemplates::Drum(RunReport& report) {
    return Read(drum_, kDrumTemplate, kDrumLoopTemplate, BlockKind::DrumPad, report);
}

const ProgramTemplates* RunTemplates::Keygroup(RunReport& report) {
    return Read(keygroup_, kKeygroupTemplate, kKeyLoopTemplate, BlockKind::Keygroup, report);
}

const ProgramTemplates* RunTemplates::Read(std::optional<ProgramTemplates>& kept, const std::string& programFile,
                                           const std::string& blockFile, BlockKind blockKind, RunReport& report) {
    // Only a set that was read is kept; one that came back as none is read, and reported, again at
    // the next request.
    if (!kept)
        kept = ReadProgramTemplates(folder_, programFile, blockFile, blockKind, report);
    // The pointer stays valid while this object lives, because a kept set is never replaced.
    return kept ? &*kept : nullptr;
}

bool WriteProgramFile(const std::string& path, const std::string& text, RunReport& report) {
    const platform::WriteResult result = platform::ReplaceFileContent(path, text);
    if (result.status == platform::WriteResult::Status::Failed)
        report.ShowFileError("An error occurred while writing " + path + ": " + result.errorText);
    // Only Written counts as success; a Failed status has also been reported, and any other status
    // gives false silently.
    return result.status == platform::WriteResult::Status::Written;
}

void ReplacePlaceholder(std::string& text, const std::string& placeholder, const std::string& value) {
    ReplaceAll(text, placeholder, XmlEscaped(value));
}

std::string NumberedPlaceholder(const std::string& prefix, int number) {
    return prefix + std::to_string(number) + "%%";
}

std::string ColorPlaceholder(int padNumber) {
    return NumberedPlaceholder("%%COLOR", padNumber);
}

}  // namespace kitvane
