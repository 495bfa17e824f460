/*
 * Builds a program's text and a digest of everything that text depends on, and writes the program
 * unless the rerun index shows an unchanged earlier copy. WriteProgram first digests the templates
 * and parts through RecipeOf and asks the index; only when that fails does it call FillProgram,
 * which takes the drum-pad or keygroup path by the block template's kind. Both paths append each
 * block's text into buffers.blocks, then substitute placeholders in the program template into
 * buffers.text. Each buffer is cleared first, so the caller's buffers can serve one program after
 * another.
 */
#include "convert/program_text.h"

#include <charconv>
#include <string_view>

#include "session/version.h"
#include "text/substitution.h"

namespace kitvane {
namespace {

// Filler blocks play at full volume whatever the kit volume is.
constexpr const char* kFillerVolume = "1.000000";

// The bytes a recipe is digested from: each number in decimal and each text with its length before it,
// so that no two different recipes run together into the same bytes.
class RecipeBytes {
public:
    // Writes the number in decimal followed by ';' so adjacent numbers cannot merge: 1 then 23
    // gives "1;23;" while 12 then 3 gives "12;3;". 24 characters hold any long long, whose longest
    // decimal form with sign is 20.
    void Add(long long number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        bytes_.append(digits, end);
        bytes_ += ';';
    }
    // Prefixes the text with its length, so "ab" then "c" gives "2;ab1;c" while "a" then "bc"
    // gives "1;a2;bc"; the text needs no separator after it because its length says where it ends.
    void Add(std::string_view text) {
        Add(static_cast<long long>(text.size()));
        bytes_ += text;
    }
    std::uint64_t Digest() const { return DigestOf(bytes_); }

private:
    std::string bytes_;
};

// Every field of a block and of its layers is bound by name: a field added to them without a place in
// the recipe does not compile, so a recipe never misses what a program is filled from.
void AddBlock(RecipeBytes& recipe, const InstrumentBlock& block) {
    const auto& [number, layers, volume, muteGroup, lowNote, highNote, release] = block;
    // The order of these calls is part of every recipe: reordering them changes every digest, so
    // the next run finds every earlier program changed and fills it again.
    recipe.Add(number);
    for (const BlockLayer& layer : layers) {
        const auto& [sampleName, frameCount, velocityStart, velocityEnd, rootNote] = layer;
        recipe.Add(sampleName);
        recipe.Add(frameCount);
        recipe.Add(velocityStart);
        recipe.Add(velocityEnd);
        recipe.Add(rootNote);
    }
    recipe.Add(volume);
    recipe.Add(muteGroup);
    recipe.Add(lowNote);
    recipe.Add(highNote);
    recipe.Add(release);
}

void FillDrumProgram(ProgramBuffers& buffers, const ProgramTemplates& templates, const ProgramParts& parts) {
    std::string& blocks = buffers.blocks;
    blocks.clear();
    for (const InstrumentBlock& block : parts.blocks)
        templates.block.Append(blocks, block);
    // Pads after the given blocks get filler blocks up to kPadsPerProgram, so the template always
    // receives every pad; with 3 blocks, pads 4 to 128 are fillers, and with kPadsPerProgram or
    // more blocks none are added.
    for (int pad = static_cast<int>(parts.blocks.size()) + 1; pad <= kPadsPerProgram; ++pad) {
        // A filler sets only its pad number and volume; its other fields keep their default
        // values.
        InstrumentBlock filler;
        filler.number = pad;
        filler.volume = kFillerVolume;
        templates.block.Append(blocks, filler);
    }
    std::vector<std::string> placeholders;
    std::vector<std::string> colourTexts;
    placeholders.reserve(kPadsPerProgram);
    colourTexts.reserve(kPadsPerProgram);
    for (int pad = 1; pad <= kPadsPerProgram; ++pad) {
        placeholders.push_back(ColorPlaceholder(pad));
        // Pad p takes parts.colours[p-1] when that many colours were given, else 0; with 2
        // colours, pads 1 and 2 take them and pads 3 to 128 get "0".
        const bool built = pad <= static_cast<int>(parts.colours.size());
        colourTexts.push_back(std::to_string(built ? parts.colours[pad - 1] : 0));
    }
    const std::string name = XmlEscaped(parts.name);
    // The name and the whole block text fill one placeholder each; the loop below adds one
    // placeholder per pad, as ColorPlaceholder names it, with that pad's colour text.
    std::vector<Substitution> substitutions{{"%%PROGNAME%%", name}, {"%%INSTRUMENTLOOP%%", blocks}};
    for (int pad = 0; pad < kPadsPerProgram; ++pad)
        substitutions.push_back({placeholders[pad], colourTexts[pad]});
    buffers.text.clear();
    AppendSubstituted(buffers.text, templates.program, substitutions.data(), substitutions.size());
}

// Writes no filler blocks: the count substituted for %%NUMKEYGROUP%% is the number of blocks
// given, so 5 keygroups give "5".
void FillKeygroupProgram(ProgramBuffers& buffers, const ProgramTemplates& templates,
                         const ProgramParts& parts) {
    std::string& blocks = buffers.blocks;
    blocks.clear();
    for (const InstrumentBlock& block : parts.blocks)
        templates.block.Append(blocks, block);
    const std::string name = XmlEscaped(parts.name);
    const std::string keygroupCount = std::to_string(parts.blocks.size());
    buffers.text.clear();
    AppendSubstituted(
        buffers.text, templates.program,
        {{"%%PROGNAME%%", name}, {"%%NUMKEYGROUP%%", keygroupCount}, {"%%INSTRUMENTLOOP%%", blocks}});
}

}  // namespace

std::uint64_t RecipeOf(const ProgramTemplates& templates, const ProgramParts& parts) {
    RecipeBytes recipe;
    // The code's version and the templates' digest come first, so a new version or a changed
    // template changes every recipe and refills every program on the next run.
    recipe.Add("Kitvane " KITVANE_VERSION);
    recipe.Add(static_cast<long long>(templates.digest));
    // Binding three names compiles only while ProgramParts has exactly three fields, so a field
    // added to it cannot be left out of the recipe.
    const auto& [name, blocks, colours] = parts;
    recipe.Add(name);
    // The block count goes before the blocks and the colour count before the colours, so bytes of
    // the last block cannot be read as colours.
    recipe.Add(static_cast<long long>(blocks.size()));
    for (const InstrumentBlock& block : blocks)
        AddBlock(recipe, block);
    recipe.Add(static_cast<long long>(colours.size()));
    for (const int colour : colours)
        recipe.Add(colour);
    return recipe.Digest();
}

void FillProgram(ProgramBuffers& buffers, const ProgramTemplates& templates, const ProgramParts& parts) {
    // Counts each fill through a field the const templates let change; a program the index keeps
    // is never counted, as WriteProgram returns before calling this.
    ++templates.programsFilled;
    if (templates.block.Kind() == BlockKind::DrumPad)
        FillDrumProgram(buffers, templates, parts);
    else
        FillKeygroupProgram(buffers, templates, parts);
}

bool WriteProgram(const std::string& path, const ProgramTemplates& templates, const ProgramParts& parts,
                  ProgramBuffers& buffers, RunReport& report, RerunIndex* index) {
    // The recipe is taken before filling, so a kept program costs one digest and no text.
    const std::uint64_t recipe = RecipeOf(templates, parts);
    if (index != nullptr && index->KeepsUnchanged(path, recipe))
        return true;
    FillProgram(buffers, templates, parts);
    const bool written = WriteProgramFile(path, buffers.text, report);
    // After a write the recipe is recorded as the program's measure, with empty source and zero
    // size and time since no library file made it; after a failed write the path is only claimed,
    // so Finish neither removes what lies there nor drops its earlier entry.
    if (index != nullptr && written)
        index->Record(OutputKind::Program, path, "", 0, 0, recipe);
    else if (index != nullptr)
        index->Claim(path);
    return written;
}

}  // namespace kitvane
