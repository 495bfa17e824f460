/*
 * Tests that a program's recipe changes whenever its filled text or either template's bytes would
 * change. It also tests that WriteProgram fills a program again only when its recipe or its file
 * on disk no longer matches the rerun index. Helpers load the shipped templates from the
 * executable's folder, build two-block parts and fill them into text. Each test then compares
 * text, recipes or the templates' programsFilled counter across variations of those parts,
 * templates or files.
 */
#include "convert/program_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/file_system.h"
#include "platform/path_text.h"
#include "tests/support/recording_report.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::RecordingReport;
using testing::TempFolder;

// Loads the drum or keygroup template pair that ships beside the executable. If reading fails, the
// expectation fails and an empty template with a filler of the same kind comes back, so the
// calling test keeps running instead of crashing on an empty optional.
ProgramTemplates ShippedTemplates(BlockKind kind) {
    RecordingReport ui;
    const bool drum = kind == BlockKind::DrumPad;
    std::optional<ProgramTemplates> templates =
        ReadProgramTemplates(platform::ExecutableFolder(), drum ? kDrumTemplate : kKeygroupTemplate,
                             drum ? kDrumLoopTemplate : kKeyLoopTemplate, kind, ui);
    EXPECT_TRUE(templates.has_value());
    return templates.value_or(ProgramTemplates{"", InstrumentBlockFiller("", kind)});
}

// Two pads or keygroups of two layers each, every value set.
ProgramParts TwoBlocks(BlockKind kind) {
    ProgramParts parts{"R&B Kit", {}, {}};
    for (int number = 1; number <= 2; ++number) {
        InstrumentBlock& block = parts.blocks.emplace_back();
        block.number = number;
        // Layer 0 covers velocities 0 to 64 and layer 1 covers 65 to 127, both rooted at 36 +
        // number: 37 for block 1, 38 for block 2. Layers past index 1 stay default, which the "a
        // layer added" change relies on.
        block.layers[0] = {"Kick " + std::to_string(number), "44100", 0, 64, 36 + number};
        block.layers[1] = {"Kick Hard", "22050", 65, 127, 36 + number};
        block.volume = "0.750000";
        if (kind == BlockKind::DrumPad) {
            block.muteGroup = number;
            // Only drum parts get colours, one per block (16711680 + 1 and + 2), so the drum-only
            // change can write colours[1].
            parts.colours.push_back(16711680 + number);
        } else {
            // Keygroup 1 spans notes 12 to 23 and keygroup 2 spans 24 to 35; the low and high note
            // changes move an edge to 23 or 24.
            block.lowNote = 12 * number;
            block.highNote = 12 * number + 11;
            block.release = "0.670000";
        }
    }
    return parts;
}

// Each call fills into fresh buffers, so no text from an earlier fill can leak into the result.
std::string Filled(const ProgramTemplates& templates, const ProgramParts& parts) {
    ProgramBuffers buffers;
    FillProgram(buffers, templates, parts);
    return buffers.text;
}

// One named edit applied to a copy of the base parts; what labels any failing expectation.
struct PartsChange {
    const char* what;
    std::function<void(ProgramParts&)> make;
};

// Whatever makes a program's bytes differ makes its recipe differ, values that could run together
// into the same bytes included; the same parts always give the same recipe.
TEST(ProgramRecipe, DiffersWheneverTheProgramWouldDiffer) {
    const std::vector<PartsChange> shared{
        {"the name", [](ProgramParts& p) { p.name = "R&B Kit 2"; }},
        {"a block's number", [](ProgramParts& p) { p.blocks[1].number = 3; }},
        {"a sample's name", [](ProgramParts& p) { p.blocks[0].layers[1].sampleName = "Kick Hard (2)"; }},
        {"a frame count", [](ProgramParts& p) { p.blocks[1].layers[0].frameCount = "44101"; }},
        {"a velocity start", [](ProgramParts& p) { p.blocks[0].layers[1].velocityStart = 66; }},
        {"a velocity end", [](ProgramParts& p) { p.blocks[0].layers[0].velocityEnd = 65; }},
        {"a layer added", [](ProgramParts& p) { p.blocks[1].layers[2] = {"Kick Soft", "100", 0, 10, 0}; }},
        {"the volume", [](ProgramParts& p) { p.blocks[0].volume = "0.900000"; }},
        {"a name and a length running together",
         [](ProgramParts& p) {
             // "Kick 1" with "44100" and "Kick 14" with "4100" join into the same characters "Kick
             // 144100", so the recipe must keep its fields apart to tell them from each other.
             p.blocks[0].layers[0].sampleName = "Kick 14";
             p.blocks[0].layers[0].frameCount = "4100";
         }},
        {"a block fewer",
         [](ProgramParts& p) {
             p.blocks.pop_back();
             // Drum parts hold one colour per block, so removing a block removes its colour too;
             // keygroup parts have no colours to remove.
             if (!p.colours.empty())
                 p.colours.pop_back();
         }},
    };
    const std::vector<PartsChange> drumOnly{
        {"a mute group", [](ProgramParts& p) { p.blocks[1].muteGroup = 0; }},
        {"a colour", [](ProgramParts& p) { p.colours[1] = 127; }},
    };
    const std::vector<PartsChange> keygroupOnly{
        {"a root note", [](ProgramParts& p) { p.blocks[0].layers[0].rootNote = 40; }},
        {"a low note", [](ProgramParts& p) { p.blocks[1].lowNote = 23; }},
        {"a high note", [](ProgramParts& p) { p.blocks[0].highNote = 24; }},
        {"the release", [](ProgramParts& p) { p.blocks[1].release = "1.000000"; }},
    };
    for (const BlockKind kind : {BlockKind::DrumPad, BlockKind::Keygroup}) {
        const ProgramTemplates templates = ShippedTemplates(kind);
        const ProgramParts base = TwoBlocks(kind);
        const std::string baseText = Filled(templates, base);
        // Parts built twice from the same values must give equal recipes, so a recipe depends only
        // on the values, not on which object holds them.
        EXPECT_EQ(RecipeOf(templates, TwoBlocks(kind)), RecipeOf(templates, base));
        std::vector<PartsChange> changes = shared;
        const auto& own = kind == BlockKind::DrumPad ? drumOnly : keygroupOnly;
        changes.insert(changes.end(), own.begin(), own.end());
        for (const PartsChange& change : changes) {
            ProgramParts changed = base;
            change.make(changed);
            // The change must alter the filled text first; otherwise the recipe check below would
            // not be testing a real difference.
            EXPECT_NE(Filled(templates, changed), baseText) << change.what;
            EXPECT_NE(RecipeOf(templates, changed), RecipeOf(templates, base)) << change.what;
        }
    }
}

TEST(ProgramRecipe, DiffersWithAnyByteOfEitherTemplate) {
    const ProgramTemplates shipped = ShippedTemplates(BlockKind::DrumPad);
    const ProgramParts parts = TwoBlocks(BlockKind::DrumPad);
    TempFolder folder;
    for (const char* edited : {kDrumTemplate, kDrumLoopTemplate}) {
        for (const char* name : {kDrumTemplate, kDrumLoopTemplate}) {
            const std::string bytes = ReadFileBytes(TemplatePath(platform::ExecutableFolder(), name));
            // Both shipped templates are copied into the temp folder, and only the edited one gets
            // a trailing space. Each pass therefore differs from the shipped pair by one byte in
            // one template.
            folder.WriteFile(name, name == edited ? bytes + " " : bytes);
        }
        RecordingReport ui;
        const auto templates =
            ReadProgramTemplates(folder.Path(), kDrumTemplate, kDrumLoopTemplate, BlockKind::DrumPad, ui);
        ASSERT_TRUE(templates.has_value());
        EXPECT_NE(RecipeOf(*templates, parts), RecipeOf(shipped, parts)) << edited;
    }
}

// Runs into one output root, each with the rerun index as a run keeps it: a program whose recipe and
// file are as the index holds them is kept without its text being filled; anything else fills it and
// writes what a first run would.
TEST(WriteProgramTest, FillsAProgramOnlyWhenItsRecipeOrItsFileChanged) {
    TempFolder folder;
    const std::string root = folder.MakeFolder("Out");
    const std::string path = root + "\\Kits\\R&B Kit.xpm";
    platform::CreateFolders(path, platform::PathKind::File);
    const ProgramTemplates templates = ShippedTemplates(BlockKind::DrumPad);
    const ProgramParts parts = TwoBlocks(BlockKind::DrumPad);
    ProgramParts louder = parts;
    louder.blocks[0].volume = "1.000000";

    struct Rerun {
        const char* what;
        std::function<void()> before;
        // A reference to parts or louder, both of which outlive the vector. A rerun fills unless
        // it says otherwise, and does not ask for a full check.
        const ProgramParts& parts;
        bool fullCheck = false;
        bool filled = true;
    };
    // Order matters: each rerun sees the index and file that the one before it left. "changed
    // back" fills because the index now holds louder's recipe. Edited, deleted or touched files
    // fill although the recipe matches, and a full check fills with nothing changed.
    const std::vector<Rerun> reruns{
        {"the first run", [] {}, parts},
        {"nothing changed", [] {}, parts, false, false},
        {"a value changed", [] {}, louder},
        {"changed back", [] {}, parts},
        {"the program edited", [&] { folder.WriteFile("Out\\Kits\\R&B Kit.xpm", "edited"); }, parts},
        {"the program deleted", [&] { fs::remove(platform::ToNativePath(path)); }, parts},
        {"the program touched", [&] { testing::AgeFiles(path); }, parts},
        {"a full check", [] {}, parts, true},
        {"nothing changed again", [] {}, parts, false, false},
    };
    for (const Rerun& rerun : reruns) {
        rerun.before();
        // A new index for each run reads back what the previous run's Finish wrote under root.
        RerunIndex index(root, rerun.fullCheck);
        RecordingReport ui;
        ProgramBuffers buffers;
        // templates is const here, yet the expectation below needs programsFilled to grow by one
        // for each fill WriteProgram makes.
        const std::size_t filledBefore = templates.programsFilled;
        EXPECT_TRUE(WriteProgram(path, templates, rerun.parts, buffers, ui, &index)) << rerun.what;
        index.Finish();
        EXPECT_EQ(templates.programsFilled - filledBefore, rerun.filled ? 1u : 0u) << rerun.what;
        // Whether it was filled or kept, the file must end up holding exactly the text a fresh
        // fill of these parts gives.
        EXPECT_EQ(ReadFileBytes(path), Filled(templates, rerun.parts)) << rerun.what;
    }
}

}  // namespace
}  // namespace kitvane
