#pragma once
// A whole drum program from its built pads: filler pads up to 128, the program's name and the pads'
// colours, written into drum.xpm. The kit and the one-shot stages both build their programs so.
#include <string>
#include <vector>

#include "convert/program_template.h"
#include "groups/pad_assembly.h"

namespace kitvane {

inline constexpr int kPadsPerProgram = static_cast<int>(kProgramPads);

// The text of a drum program in out: blocks holds the blocks of the pads built (one colour each in
// colours, at most 128); filler blocks are appended to it up to pad 128, and the whole goes into the
// program template with the name (XML-escaped) and the 128 colours, 0 for the filler pads.
void CompleteDrumProgram(std::string& out, const ProgramTemplates& templates, const std::string& programName,
                         const std::vector<int>& colours, std::string& blocks);

}  // namespace kitvane
