/*
 * Tests the pieces a program file is made from: XML escaping and placeholder filling, finding and
 * reading the four .xpm templates beside the executable, and writing a finished program over an
 * old one. ShippedTemplateTest reads the real templates and fills them the way the builders do.
 * Each instrument block is appended through InstrumentBlockFiller, and the joined blocks then
 * replace %%INSTRUMENTLOOP%%. The parsed result is checked against testing::ExportShapeDepartures,
 * so a template that drifts from the exports' element order or values fails here.
 */
#include "convert/program_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "convert/instrument_block.h"
#include "platform/file_system.h"
#include "tests/support/mpc_shape.h"
#include "tests/support/recording_report.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xml_check.h"

namespace kitvane {
namespace {

using testing::ReadFileBytes;
using testing::RecordingReport;
using testing::TempFolder;
using testing::XmlElement;

TEST(ReplacePlaceholderTest, EscapesTheFiveXmlCharactersInTheValue) {
    EXPECT_EQ(XmlEscaped("R&B <\"Drums\"> 'Vol. 2'"), "R&amp;B &lt;&quot;Drums&quot;&gt; &apos;Vol. 2&apos;");
    // Bytes of non-ASCII UTF-8, here an é, pass through unchanged.
    EXPECT_EQ(XmlEscaped("Kick \xC3\xA9 1"), "Kick \xC3\xA9 1");
    std::string text = "<ProgramName>%%PROGNAME%%</ProgramName>";
    // ReplacePlaceholder escapes the value it puts in, so "&" arrives as "&amp;".
    ReplacePlaceholder(text, "%%PROGNAME%%", "R&B");
    EXPECT_EQ(text, "<ProgramName>R&amp;B</ProgramName>");
    // Pad colour placeholders are numbered from 1 with no padding, up to 128.
    EXPECT_EQ(ColorPlaceholder(1), "%%COLOR1%%");
    EXPECT_EQ(ColorPlaceholder(128), "%%COLOR128%%");
}

TEST(ProgramTemplateTest, NamesItsPathAndItsMissingMessage) {
    // The template's name is joined to the folder with a backslash.
    EXPECT_EQ(TemplatePath("C:\\Tools", kDrumTemplate), "C:\\Tools\\drum.xpm");
    const std::pair<const char*, const char*> cases[] = {
        {kDrumTemplate, "Can't find the drum.xpm - it should be where this app exe is!"},
        {kDrumLoopTemplate, "Can't find the drumloop.xpm - it should be where this app exe is!"},
        {kKeygroupTemplate, "Can't find the keygroup.xpm - it should be where this app exe is!"},
        {kKeyLoopTemplate, "Can't find the keyloop.xpm - it should be where this app exe is!"},
    };
    for (const auto& [name, message] : cases)
        EXPECT_EQ(MissingTemplateMessage(name), message);

    TempFolder folder;
    folder.WriteFile("drum.xpm", "x");
    EXPECT_TRUE(TemplatePresent(TemplatePath(folder.Path(), kDrumTemplate)));
    EXPECT_FALSE(TemplatePresent(TemplatePath(folder.Path(), kKeyLoopTemplate)));
}

TEST(ReadTemplateTest, KeepsTheBytesAndLineEndsUpToTheFirstNul) {
    // Bytes and line ends are kept as they are, up to the first NUL. A template saved as UTF-16
    // therefore reads as just "<", a leading NUL gives empty text, and high bytes are kept.
    const std::pair<std::string, std::string> cases[] = {
        {"<a>\r\n<b/>\r\n</a>\r\n", "<a>\r\n<b/>\r\n</a>\r\n"},
        {"<a>\n</a>\n", "<a>\n</a>\n"},
        {std::string("<\0?\0x\0m\0l\0", 10), "<"},  // saved as UTF-16
        {std::string("\0abc", 4), ""},
        {"\x80\xC3\xA9\xFF", "\x80\xC3\xA9\xFF"},
        {"", ""},
    };
    TempFolder folder;
    for (const auto& [bytes, expected] : cases) {
        RecordingReport ui;
        EXPECT_EQ(ReadTemplate(folder.WriteFile("t.xpm", bytes), ui), expected);
        // Neither an odd encoding nor an empty file is reported to the user.
        EXPECT_TRUE(ui.calls.empty());
    }
}

TEST(ReadTemplateTest, GivesAnEmptyTextSilentlyWhenTheFileCannotBeOpened) {
    TempFolder folder;
    RecordingReport ui;
    EXPECT_EQ(ReadTemplate(folder.PathOf("missing.xpm"), ui), "");
    // A folder with a template's name cannot be read as a file, and, like a missing file, it gives
    // empty text.
    EXPECT_EQ(ReadTemplate(folder.MakeFolder("drum.xpm"), ui), "");
    EXPECT_TRUE(ui.calls.empty());
}

TEST(WriteProgramFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    // The old file is 5000 bytes, longer than the new content. An exact read-back proves that no
    // tail of the old file remains.
    const std::string program = folder.WriteFile("Kits\\Kit 1.xpm", std::string(5000, 'o'));
    RecordingReport ui;
    WriteProgramFile(program, "<new/>\r\n", ui);
    EXPECT_EQ(ReadFileBytes(program), "<new/>\r\n");
    // Empty content still replaces the file, leaving it with zero bytes.
    WriteProgramFile(program, "", ui);
    EXPECT_EQ(ReadFileBytes(program), "");
    EXPECT_TRUE(ui.calls.empty());
    // After both writes the folder holds only the program, so no temporary file was left behind.
    const auto entries = platform::ListDirectory(folder.PathOf("Kits"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Kit 1.xpm");
}

TEST(WriteProgramFileTest, SkipsSilentlyAFileThatCannotBeCreated) {
    TempFolder folder;
    RecordingReport ui;
    // The folder "no folder" does not exist and is not created. The write is dropped without a
    // message.
    const std::string program = folder.PathOf("no folder\\Kit.xpm");
    WriteProgramFile(program, "<x/>", ui);
    EXPECT_FALSE(platform::StatusOf(program).exists);
    EXPECT_TRUE(ui.calls.empty());
}

// The shipped templates, filled the way the drum and keygroup builders fill them.
class ShippedTemplateTest : public ::testing::Test {
protected:
    std::string Read(const char* name) {
        // The templates are read from the executable's folder, so they must be shipped beside the
        // test binary.
        const std::string path = TemplatePath(platform::ExecutableFolder(), name);
        EXPECT_TRUE(TemplatePresent(path)) << path;
        RecordingReport ui;
        return ReadTemplate(path, ui);
    }

    static XmlElement Parsed(const std::string& program) {
        std::string problem;
        const auto root = testing::ParseXml(program, problem);
        EXPECT_TRUE(root.has_value()) << problem;
        return root.value_or(XmlElement{});
    }

    // Placeholders start with "%%", except the root-note ones, which start with "##", so both
    // markers are searched for.
    static void ExpectNoPlaceholderLeft(const std::string& program) {
        EXPECT_EQ(program.find("%%"), std::string::npos);
        EXPECT_EQ(program.find("##"), std::string::npos);
    }

    // keygroup.xpm and keyloop.xpm filled for three keygroups of one sample each.
    std::string FilledKeygroupProgram();

    // The pad colours as the pads JSON inside ProgramPads-v2.10 lists them, pad 1 first.
    static std::vector<long> PadColours(const XmlElement& program) {
        const XmlElement* pads = program.Child("ProgramPads-v2.10");
        if (pads == nullptr)
            return {};
        const std::string& json = pads->text;
        const auto start = json.find("\"pads\": {");
        const auto end = json.find('}', start);
        if (start == std::string::npos || end == std::string::npos)
            return {};
        const std::string object = json.substr(start, end - start);
        std::vector<long> colours;
        const std::regex entry("\"value(\\d+)\": (\\d+)");
        for (std::sregex_iterator it(object.begin(), object.end(), entry), last; it != last; ++it) {
            EXPECT_EQ(std::stoul((*it)[1]), colours.size());
            colours.push_back(std::stol((*it)[2]));
        }
        return colours;
    }
};

TEST_F(ShippedTemplateTest, EachTemplateHoldsThePlaceholdersOfItsKindAndNoOthers) {
    const std::string drum = Read(kDrumTemplate), drumLoop = Read(kDrumLoopTemplate);
    const std::string keygroup = Read(kKeygroupTemplate), keyLoop = Read(kKeyLoopTemplate);
    for (const std::string* text : {&drum, &drumLoop, &keygroup, &keyLoop}) {
        // The templates must hold no carriage returns. The tests expect ReadTemplate to keep line
        // ends as read.
        EXPECT_EQ(text->find('\r'), std::string::npos);
    }
    // The drum template needs a colour placeholder for each of its 128 pads.
    for (int pad = 1; pad <= 128; ++pad)
        EXPECT_NE(drum.find(ColorPlaceholder(pad)), std::string::npos) << pad;
    // The two whole-program templates carry the program name and the place for the instrument
    // list, but none of a block's own placeholders.
    for (const std::string* whole : {&drum, &keygroup}) {
        EXPECT_NE(whole->find("<ProgramName>%%PROGNAME%%</ProgramName>"), std::string::npos);
        EXPECT_NE(whole->find("%%INSTRUMENTLOOP%%"), std::string::npos);
        EXPECT_EQ(whole->find("%%VOLUME%%"), std::string::npos);
        EXPECT_EQ(whole->find("%%INSTNUMBER%%"), std::string::npos);
    }
    EXPECT_NE(keygroup.find("<KeygroupNumKeygroups>%%NUMKEYGROUP%%</KeygroupNumKeygroups>"),
              std::string::npos);
    EXPECT_EQ(keygroup.find("%%COLOR"), std::string::npos);
    // The two block templates carry the instrument number, the volume and four layers of sample,
    // slice and velocity fields, but never the program name.
    for (const std::string* entry : {&drumLoop, &keyLoop}) {
        EXPECT_NE(entry->find("<Instrument number=\"%%INSTNUMBER%%\">"), std::string::npos);
        EXPECT_NE(entry->find("<Volume>%%VOLUME%%</Volume>"), std::string::npos);
        for (int k = 1; k <= 4; ++k) {
            const std::string n = std::to_string(k);
            EXPECT_NE(entry->find("<SampleName>%%SAMPLENAME" + n + "%%</SampleName>"), std::string::npos);
            EXPECT_NE(entry->find("<SliceEnd>%%SLICEEND" + n + "%%</SliceEnd>"), std::string::npos);
            EXPECT_NE(entry->find("<VelStart>%%VELSTART" + n + "%%</VelStart>"), std::string::npos);
            EXPECT_NE(entry->find("<VelEnd>%%VELEND" + n + "%%</VelEnd>"), std::string::npos);
        }
        EXPECT_EQ(entry->find("%%PROGNAME%%"), std::string::npos);
    }
    EXPECT_NE(keyLoop.find("<VolumeRelease>%%VOLRELEASE%%</VolumeRelease>"), std::string::npos);
    EXPECT_NE(keyLoop.find("<LowNote>%%LOWNOTE%%</LowNote>"), std::string::npos);
    EXPECT_NE(keyLoop.find("<HighNote>%%HIGHNOTE%%</HighNote>"), std::string::npos);
    for (int k = 1; k <= 4; ++k) {
        // Root notes begin with "##" but end with "%%", so the exact form is checked.
        EXPECT_NE(keyLoop.find("<RootNote>##ROOTNOTE" + std::to_string(k) + "%%</RootNote>"),
                  std::string::npos);
    }
    // Drum pads take a mute group from the block, while keygroup blocks have it fixed at 0.
    EXPECT_NE(drumLoop.find("<MuteGroup>%%MUTEGROUP%%</MuteGroup>"), std::string::npos);
    EXPECT_NE(keyLoop.find("<MuteGroup>0</MuteGroup>"), std::string::npos);
    EXPECT_EQ(drumLoop.find("%%LOWNOTE%%"), std::string::npos);
    EXPECT_EQ(drumLoop.find("##ROOTNOTE"), std::string::npos);
}

TEST_F(ShippedTemplateTest, FilledDrumProgramHas128PadsOfFourLayersAndItsColours) {
    std::string program = Read(kDrumTemplate);
    const std::string entry = Read(kDrumLoopTemplate);
    ReplacePlaceholder(program, "%%PROGNAME%%", "R&B Drums");
    std::string blocks;
    const long colours[] = {16711680, 255, 127};
    // Pads 1 to 3 are built with four layers and a colour. The other 125 get empty blocks at full
    // volume and colour 0, because every pad's placeholders must be filled.
    for (int pad = 1; pad <= 128; ++pad) {
        const bool built = pad <= 3;
        InstrumentBlock block;
        block.number = pad;
        block.volume = built ? "0.750000" : "1.000000";
        if (built) {
            // The first layer's name holds XML-special characters to show that the filler escapes
            // them. The other fields are slice end, velocity start and velocity end.
            block.layers[0] = {"Kick <" + std::to_string(pad) + "> & 'Snap'", "44100", 0, 32};
            block.layers[1] = block.layers[2] = block.layers[3] = {"Kick Soft", "22050", 33, 127};
        }
        InstrumentBlockFiller(entry, BlockKind::DrumPad).Append(blocks, block);
        ReplacePlaceholder(program, ColorPlaceholder(pad), std::to_string(built ? colours[pad - 1] : 0));
    }
    ReplaceAll(program, "%%INSTRUMENTLOOP%%", blocks);
    ExpectNoPlaceholderLeft(program);

    const XmlElement root = Parsed(program);
    EXPECT_EQ(testing::ExportShapeDepartures(root), std::vector<std::string>{});
    EXPECT_EQ(root.name, "MPCVObject");
    ASSERT_NE(root.Child("Version"), nullptr);
    EXPECT_EQ(root.children.front().name, "Version");
    EXPECT_EQ(root.Child("Version")->Child("File_Version")->text, "2.1");
    const XmlElement* drum = root.Child("Program");
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(drum->Attribute("type"), "Drum");
    EXPECT_EQ(drum->children.front().name, "ProgramName");
    EXPECT_EQ(drum->Child("ProgramName")->text, "R&B Drums");

    const auto instruments = drum->Child("Instruments")->Children("Instrument");
    ASSERT_EQ(instruments.size(), 128u);
    for (int pad = 1; pad <= 128; ++pad) {
        const XmlElement& instrument = *instruments[pad - 1];
        EXPECT_EQ(instrument.Attribute("number"), std::to_string(pad));
        EXPECT_EQ(instrument.Child("TriggerMode")->text, "0");
        // Every pad has four layers, even the 125 that were left empty.
        ASSERT_EQ(instrument.Child("Layers")->Children("Layer").size(), 4u) << pad;
    }
    const XmlElement& first = *instruments[0];
    EXPECT_EQ(first.Child("Volume")->text, "0.750000");
    EXPECT_EQ(instruments[3]->Child("Volume")->text, "1.000000");
    const auto layers = first.Child("Layers")->Children("Layer");
    EXPECT_EQ(layers[0]->Child("SampleName")->text, "Kick <1> & 'Snap'");
    EXPECT_EQ(layers[0]->Child("SliceEnd")->text, "44100");
    EXPECT_EQ(layers[3]->Child("VelEnd")->text, "127");
    EXPECT_EQ(layers[3]->Attribute("number"), "4");

    std::vector<long> expectedColours(128, 0);
    std::copy(std::begin(colours), std::end(colours), expectedColours.begin());
    EXPECT_EQ(PadColours(*drum), expectedColours);

    const auto notes = drum->Child("PadNoteMap")->Children("PadNote");
    ASSERT_EQ(notes.size(), 128u);
    for (int pad = 1; pad <= 128; ++pad) {
        EXPECT_EQ(notes[pad - 1]->Attribute("number"), std::to_string(pad));
        // Pad notes start at 36 and wrap at 128: pad 1 is 36, pad 92 is 127 and pad 93 is 0.
        EXPECT_EQ(notes[pad - 1]->Child("Note")->text, std::to_string((35 + pad) % 128));
    }
    EXPECT_EQ(drum->Child("PadGroupMap")->Children("PadGroup").size(), 128u);
}

// Three keygroups of one sample each, keys split at the given notes.
constexpr std::pair<int, int> kKeyRanges[] = {{0, 61}, {62, 72}, {73, 127}};

std::string ShippedTemplateTest::FilledKeygroupProgram() {
    std::string program = Read(kKeygroupTemplate);
    const std::string entry = Read(kKeyLoopTemplate);
    ReplacePlaceholder(program, "%%PROGNAME%%", "Piano & Strings");
    std::string blocks;
    for (int number = 1; number <= 3; ++number) {
        InstrumentBlock block;
        block.number = number;
        // The fifth field is the root note, set to the top of the keygroup's range. Layers 2 to 4
        // are not set and must read as root note 0.
        block.layers[0] = {"Piano C" + std::to_string(number + 2), "96000", 0, 127,
                           kKeyRanges[number - 1].second};
        block.lowNote = kKeyRanges[number - 1].first;
        block.highNote = kKeyRanges[number - 1].second;
        block.volume = "0.800000";
        block.release = "0.670000";
        InstrumentBlockFiller(entry, BlockKind::Keygroup).Append(blocks, block);
    }
    // The keygroup count is filled in separately from the blocks and must match the three that
    // were appended.
    ReplacePlaceholder(program, "%%NUMKEYGROUP%%", "3");
    ReplaceAll(program, "%%INSTRUMENTLOOP%%", blocks);
    return program;
}

TEST_F(ShippedTemplateTest, FilledKeygroupProgramCountsItsKeygroups) {
    const std::string program = FilledKeygroupProgram();
    ExpectNoPlaceholderLeft(program);

    const XmlElement root = Parsed(program);
    EXPECT_EQ(testing::ExportShapeDepartures(root), std::vector<std::string>{});
    const XmlElement* keygroup = root.Child("Program");
    ASSERT_NE(keygroup, nullptr);
    EXPECT_EQ(keygroup->Attribute("type"), "Keygroup");
    EXPECT_EQ(keygroup->Child("ProgramName")->text, "Piano & Strings");
    EXPECT_EQ(keygroup->Child("KeygroupNumKeygroups")->text, "3");
    const auto instruments = keygroup->Child("Instruments")->Children("Instrument");
    ASSERT_EQ(instruments.size(), 3u);
    for (int number = 1; number <= 3; ++number) {
        const XmlElement& instrument = *instruments[number - 1];
        EXPECT_EQ(instrument.Attribute("number"), std::to_string(number));
        EXPECT_EQ(instrument.Child("LowNote")->text, std::to_string(kKeyRanges[number - 1].first));
        EXPECT_EQ(instrument.Child("HighNote")->text, std::to_string(kKeyRanges[number - 1].second));
        // Keygroups use trigger mode 2, while drum pads use 0.
        EXPECT_EQ(instrument.Child("TriggerMode")->text, "2");
        EXPECT_EQ(instrument.Child("VolumeRelease")->text, "0.670000");
        const auto layers = instrument.Child("Layers")->Children("Layer");
        ASSERT_EQ(layers.size(), 4u);
        EXPECT_EQ(layers[0]->Child("RootNote")->text, std::to_string(kKeyRanges[number - 1].second));
        EXPECT_EQ(layers[1]->Child("RootNote")->text, "0");
    }
}

// The shape check itself: each departure that a template could make from the exports is found.
TEST_F(ShippedTemplateTest, ShapeCheckFindsEveryKindOfDeparture) {
    const std::string program = FilledKeygroupProgram();
    const struct {
        const char* what;
        std::string from, to;
        const char* found;
    } cases[] = {
        {"an instrument element left out", "<CueBusEnable>False</CueBusEnable>\n        <AudioRoute>",
         "<AudioRoute>", "Instrument 1: child 1 is <AudioRoute>, exports have <CueBusEnable>"},
        {"a layer element left out", "<PitchRandom>0.000000</PitchRandom>", "",
         "Instrument 1, Layer 1: child 18 is <VolumeRandom>, exports have <PitchRandom>"},
        {"envelope elements in another order",
         "<VolumeHold>0.000000</VolumeHold>\n        <VolumeDecayType>True</VolumeDecayType>",
         "<VolumeDecayType>True</VolumeDecayType>\n        <VolumeHold>0.000000</VolumeHold>",
         "Instrument 1: child 32 is <VolumeDecayType>, exports have <VolumeHold>"},
        {"a value other than the exports'", "<KeyTrack>False</KeyTrack>", "<KeyTrack>True</KeyTrack>",
         "Instrument 1, Layer 1: <KeyTrack> holds \"True\", exports have \"False\""},
        {"an instrument routed away from its program", "<AudioRoute>0</AudioRoute>",
         "<AudioRoute>2</AudioRoute>",
         "Instrument 1 AudioRoute: <AudioRoute> holds \"2\", exports have \"0\""},
        {"a keygroup setting left out", "<KeygroupAftertouchToFilter>0.000000</KeygroupAftertouchToFilter>",
         "", "Program: child 30 is <QLinkAssignments>, exports have <KeygroupAftertouchToFilter>"},
        {"the last element left out", "<QLinkAssignments/>", "", "Program: <QLinkAssignments> is missing"},
        {"an element exports do not have", "<QLinkAssignments/>", "<QLinkAssignments/><Extra/>",
         "Program: <Extra> is not in exports"},
        {"a version before the shape", "2.11.3.5", "2.10.0.0",
         "Version: Application_Version 2.10.0.0 is not one of 2.11 to 3.4, the shape written here"},
    };
    std::string problem;
    // The unchanged program has no departures, so every message found afterwards comes from the
    // single change.
    ASSERT_EQ(testing::ExportShapeDepartures(*testing::ParseXml(program, problem)),
              std::vector<std::string>{});
    for (const auto& c : cases) {
        std::string changed = program;
        const auto at = changed.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        // Only the first occurrence is replaced, so only Instrument 1 or its first layer changes,
        // as the expected messages say.
        changed.replace(at, c.from.size(), c.to);
        const auto root = testing::ParseXml(changed, problem);
        ASSERT_TRUE(root.has_value()) << c.what << ": " << problem;
        const std::vector<std::string> departures = testing::ExportShapeDepartures(*root);
        EXPECT_NE(std::find(departures.begin(), departures.end(), c.found), departures.end())
            << c.what << ":\n"
            << ::testing::PrintToString(departures);
    }
}

}  // namespace
}  // namespace kitvane
