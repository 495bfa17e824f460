#pragma once
// A whole program from what it is made of: its name, its instrument blocks and, for a drum program, the
// blocks' colours. Its recipe, a digest of all that and of the templates it is filled from, is what the
// rerun index keeps of a program, so a rerun tells an unchanged program before filling a byte of it.
// The kit and the one-shot stages build drum programs so, the keygroup stage keygroup programs.
#include <cstdint>
#include <string>
#include <vector>

#include "convert/instrument_block.h"
#include "convert/program_template.h"
#include "convert/rerun_index.h"
#include "groups/pad_assembly.h"
#include "session/run_report.h"

namespace kitvane {

inline constexpr int kPadsPerProgram = static_cast<int>(kProgramPads);

// What a program is made of, besides its templates.
struct ProgramParts {
    std::string name;
    // A drum program's pads (at most 128), or a keygroup program's keygroups, in order.
    std::vector<InstrumentBlock> blocks;
    // A drum program's: the colour of each block's pad.
    std::vector<int> colours;
};

// Text that every program of a stage builds in again: a drum program's megabyte of blocks and the
// finished program reuse the memory of the program before instead of taking fresh memory each time.
struct ProgramBuffers {
    std::string blocks;
    std::string text;
};

// The digest of everything a program's text is made from: the version of the code that fills it, its
// templates and every value of its parts. Two programs with one recipe have the same bytes.
std::uint64_t RecipeOf(const ProgramTemplates& templates, const ProgramParts& parts);

// The program's text, in buffers.text. With drum pad templates: the parts' pads, then filler pads up to
// pad 128, in the program template with the name (XML-escaped) and the 128 pads' colours, 0 for the
// filler pads. With keygroup templates: the keygroups in the program template with the name and their
// number.
void FillProgram(ProgramBuffers& buffers, const ProgramTemplates& templates, const ProgramParts& parts);

// Writes the program made of parts to path as WriteProgramFile does, filled in buffers. When index (the
// run's rerun index, if any) keeps the program, as made by an earlier run from the same recipe and still
// as that run left it, its text is not even filled. True when the program is at path afterwards.
bool WriteProgram(const std::string& path, const ProgramTemplates& templates, const ProgramParts& parts,
                  ProgramBuffers& buffers, RunReport& report, RerunIndex* index);

}  // namespace kitvane
