#pragma once
// Program templates: where they lie, how they are read and written, and how their placeholders are
// filled. Template and program text is UTF-8 bytes, kept with whatever line ends the template has.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "convert/instrument_block.h"
#include "session/run_report.h"
#include "text/substitution.h"

namespace kitvane {

inline constexpr const char* kDrumTemplate = "drum.xpm";
inline constexpr const char* kDrumLoopTemplate = "drumloop.xpm";
inline constexpr const char* kKeygroupTemplate = "keygroup.xpm";
inline constexpr const char* kKeyLoopTemplate = "keyloop.xpm";

// folder + "\" + fileName.
std::string TemplatePath(const std::string& folder, const std::string& fileName);
// True when a file-status query on the path succeeds.
bool TemplatePresent(const std::string& path);
// "Can't find the " + fileName + " - it should be where this app exe is!"
std::string MissingTemplateMessage(const std::string& fileName);

// The template's bytes up to the first NUL. A file that can't be opened gives "" silently; one that
// opens but can't be read gives "" after report.ShowFileError.
std::string ReadTemplate(const std::string& path, RunReport& report);

// The text of a template that a builder needs: when it is not present, its missing-template message
// is shown and there is none.
std::optional<std::string> ReadRequiredTemplate(const std::string& folder, const std::string& fileName,
                                                RunReport& report);

// A program template and the template of the instrument blocks that go into it, ready to fill.
struct ProgramTemplates {
    std::string program;
    InstrumentBlockFiller block;
    std::uint64_t digest = 0;  // of both texts and the kind of block, which every program's recipe holds
    // How many programs were filled from these templates: a rerun whose programs are unchanged fills none.
    mutable std::size_t programsFilled = 0;
};
// Both templates, read as ReadRequiredTemplate does, the program first; none when either is missing.
// The block template fills the placeholders of blockKind only.
std::optional<ProgramTemplates> ReadProgramTemplates(const std::string& folder,
                                                     const std::string& programFile,
                                                     const std::string& blockFile, BlockKind blockKind,
                                                     RunReport& report);

// The program templates of one run (of one library or a collection), each set read on its first use
// and handed as it is to every stage that asks after, so that a run reads each template file at most
// once. A set that is missing is not kept: each stage that asks for it says so again, as it would in a
// run of its own. Each set's digest goes into the recipe of every program filled from it.
class RunTemplates {
public:
    explicit RunTemplates(std::string folder) : folder_(std::move(folder)) {}
    // The drum program and pad templates (drum.xpm, drumloop.xpm), read as ReadProgramTemplates does.
    const ProgramTemplates* Drum(RunReport& report);
    // The keygroup program and keygroup templates (keygroup.xpm, keyloop.xpm).
    const ProgramTemplates* Keygroup(RunReport& report);

private:
    const ProgramTemplates* Read(std::optional<ProgramTemplates>& kept, const std::string& programFile,
                                 const std::string& blockFile, BlockKind blockKind, RunReport& report);

    std::string folder_;
    std::optional<ProgramTemplates> drum_;
    std::optional<ProgramTemplates> keygroup_;
};

// Replaces the file at path with text, through a temporary file renamed over it, so the old content
// stays until the new one is complete; a file that already holds text is left as it is. A file that
// can't be created is skipped silently; a write that fails part-way is shown with report.ShowFileError
// and leaves the old file as it was. True when the file holds text afterwards.
bool WriteProgramFile(const std::string& path, const std::string& text, RunReport& report);

// ReplaceAll with the value XML-escaped: the way every value but the joined instrument blocks goes
// into a template, so a name such as "R&B Drums" keeps the program loadable.
void ReplacePlaceholder(std::string& text, const std::string& placeholder, const std::string& value);

// A numbered placeholder: prefix + number + "%%", as in "%%SAMPLENAME2%%" or "##ROOTNOTE1%%".
std::string NumberedPlaceholder(const std::string& prefix, int number);
// The colour placeholder of pad padNumber (1..128): "%%COLOR" + padNumber + "%%".
std::string ColorPlaceholder(int padNumber);

}  // namespace kitvane
