#include "convert/rerun_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::TempFolder;

std::vector<IndexEntry> Entries() {
    return {
        {OutputKind::SampleCopy, RunStage::DrumKits, "Kits\\Kick\t100%.wav", "\\Lib\\Samples\\Kick\n100%.wav", 88244,
         1'700'000'000'123'456'789ull, 22050, {1, 2, 44100, 16}, 88244, 1'700'000'000'123'456'789ull,
         1'700'000'100'000'000'000ull},
        {OutputKind::SampleCopy, RunStage::Keygroups, "Keygroups\\Pad C3.wav", "\\Lib\\Pad C3.wav", 9, 8,
         0xFFFF'FFFFull, {0xFFFF, 0xFFFF, 0xFFFF'FFFF, 0xFFFF}, 7, 6, 5},
        {OutputKind::Loop, RunStage::Loops, "Loops\\Drums\\Beat [120].wav", "\\Lib\\Samples\\Loops\\Drums\\Beat [120].wav",
         4000, 5, 120, {}, 4036, 6, 7},
        {OutputKind::Preview, RunStage::Keygroups, "Keygroups\\[Previews]\\Piano.xpm.wav", "\\Lib\\Piano C3\r.wav", 1, 2, 0,
         {}, 1, 2, 3},
        {OutputKind::Program, RunStage::OneShots, "One Shots\\Stäbs\\Stäbs.xpm", "", 0, 0, 0xFFFF'FFFF'FFFF'FFFFull, {}, 9,
         10, 11},
    };
}

TEST(RerunIndexFormat, ReadsBackWhatItWritesWhateverBytesThePathsHold) {
    const std::string text = FormatIndex(Entries());
    EXPECT_EQ(ParseIndex(text), Entries());
    EXPECT_EQ(ParseIndex(FormatIndex({})), std::vector<IndexEntry>{});
    // One entry a line: the tab, line end and "%" of a path are escaped.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
}

// Anything but a whole index of this version is no index at all: the run then compares everything.
TEST(RerunIndexFormat, RefusesEveryDamagedOrForeignIndex) {
    const std::string whole = FormatIndex(Entries());
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_EQ(ParseIndex(whole.substr(0, cut)), std::nullopt) << "cut at " << cut;

    const std::string header = "kitvane-index 3\n";
    const std::string fields = "\t\\Lib\\a.wav\t1\t2\t3\t1\t2\t44100\t16\t4\t5\t6\n";
    const auto one = [&](const std::string& line) { return header + line + "end 1\n"; };
    EXPECT_NE(ParseIndex(one("SD\tKits\\a.wav" + fields)), std::nullopt);  // the shape the cases below break
    for (const std::string& damaged : std::vector<std::string>{
             std::string("kitvane-index 2\nend 0\n"),          // an earlier version, which kept no formats
             std::string("kitvane-index 4\nend 0\n"),          // a later version
             header + "end 1\n",                               // a count of entries that are not there
             header + "end 0\nend 0\n",                        // text after the end
             header + "end 0",                                 // the last line cut short
             header + "end -0\n",                              // a count that is not a number
             one("QD\tKits\\a.wav" + fields),                  // an unknown kind
             one("SZ\tKits\\a.wav" + fields),                  // an unknown stage
             one("S\tKits\\a.wav" + fields),                   // the kind and stage cut short
             one("SD\t..\\..\\home\\a.wav" + fields),          // an output leaving the root
             one("SD\t\\etc\\passwd" + fields),                // an absolute output
             one("SD\tC:\\a.wav" + fields),                    // an output on a drive
             one("SD\t" + fields),                             // no output
             one("SD\tKits\\a%4.wav" + fields),                // an escape cut short
             one("SD\tKits\\a%41.wav" + fields),               // an escape of a byte never escaped
             one("SD\tKits\\a.wav\t\\Lib\\a.wav\t1\t2\t3\t4\t5\t6\n"),              // no format: an older line
             one("SD\tKits\\a.wav\t\\Lib\\a.wav\t1\t2\t3\t1\t2\t44100\t16\t4\t5\n"),             // a field missing
             one("SD\tKits\\a.wav\t\\Lib\\a.wav\t1\t2\t3\t1\t2\t44100\t16\t4\t5\t6\t7\n"),       // a field too many
             one("SD\tKits\\a.wav\t\\Lib\\a.wav\t+1\t2\t3\t1\t2\t44100\t16\t4\t5\t6\n"),         // a signed number
             one("SD\tKits\\a.wav\t\\Lib\\a.wav\t1\t2\t3\t1\t2\t44100\t16\t4\t5\t\n"),           // an empty number
             one("SD\tKits\\a.wav\t\\Lib\\a.wav\t1\t2\t3\t1\t2\t44100\t16\t4\t5\t18446744073709551616\n"),  // beyond 64 bits
             one("SD\tKits\\a.wav\t\\Lib\\a.wav\t1\t2\t3\t1\t65536\t44100\t16\t4\t5\t6\n"),      // channels beyond 16 bits
             one("SD\tKits\\a.wav\t\\Lib\\a.wav\t1\t2\t3\t1\t2\t4294967296\t16\t4\t5\t6\n"),     // a rate beyond 32 bits
             one("SD\tKits\\a.wav\t\\Lib\\a.wav\t1\t2\t4294967296\t1\t2\t44100\t16\t4\t5\t6\n"), // frames beyond 32 bits
         }) {
        EXPECT_EQ(ParseIndex(damaged), std::nullopt) << damaged;
    }
}

// What a run writes is read back after it, with the output's own size and time; what a stage that ran to
// its end no longer names is removed, but never a file changed since or one the index does not list.
TEST(RerunIndex, RecordsWhatARunWroteAndRemovesOnlyItsOwnOutputsNoLongerNamed) {
    TempFolder temp;
    const std::string root = temp.MakeFolder("Out");
    temp.WriteFile("Lib/a.wav", "aaaa");
    temp.WriteFile("Out/Kits/a.wav", "aaaa");
    temp.WriteFile("Out/Kits/b.wav", "bbbb");
    temp.WriteFile("Out/Kits/c.wav", "cccc");
    temp.WriteFile("Out/Loops/d.wav", "dddd");
    {
        RerunIndex index(root, false);
        index.BeginStage(RunStage::DrumKits);
        for (const char* name : {"a.wav", "b.wav", "c.wav"})
            index.Record(OutputKind::SampleCopy, root + "\\Kits\\" + name, temp.PathOf("Lib\\a.wav"), 4, 1, 10);
        index.BeginStage(RunStage::Loops);
        index.Record(OutputKind::Loop, root + "\\Loops\\d.wav", temp.PathOf("Lib\\d.wav"), 4, 1, 0);
        index.Finish();
    }
    const auto written = ParseIndex(testing::ReadFileBytes(root + "\\.kitvane-index"));
    ASSERT_TRUE(written.has_value());
    ASSERT_EQ(written->size(), 4u);
    const platform::FileStatus copy = platform::StatusOf(root + "\\Kits\\a.wav");
    EXPECT_EQ(written->front().output, "Kits\\a.wav");
    EXPECT_EQ(written->front().outputSize, copy.size);
    EXPECT_EQ(written->front().outputTime, copy.modified);

    temp.WriteFile("Out/Kits/c.wav", "changed by hand");
    temp.WriteFile("Out/Kits/e.wav", "not the run's");
    {
        RerunIndex index(root, false);
        index.BeginStage(RunStage::DrumKits);
        const IndexEntry* earlier = index.EarlierCopy(root + "\\Kits\\", temp.PathOf("Lib\\a.wav"));
        ASSERT_NE(earlier, nullptr);
        index.Keep(*index.Earlier(root + "\\Kits\\a.wav"));
        index.StageRanToEnd();
        index.BeginStage(RunStage::Loops);  // stopped before its end: its outputs stay
        index.Finish();
    }
    EXPECT_EQ(testing::FilesBelow(root),
              (std::set<std::string>{".kitvane-index", "Kits/a.wav", "Kits/c.wav", "Kits/e.wav", "Loops/d.wav"}));
    const auto rewritten = ParseIndex(testing::ReadFileBytes(root + "\\.kitvane-index"));
    ASSERT_TRUE(rewritten.has_value());
    std::vector<std::string> outputs;
    for (const IndexEntry& entry : *rewritten)
        outputs.push_back(entry.output);
    EXPECT_EQ(outputs, (std::vector<std::string>{"Kits\\a.wav", "Loops\\d.wav"}));
}

}  // namespace
}  // namespace kitvane
