/*
 * Tests how group bytes become sample references. ReadGroupBytes scans a byte string for runs of
 * text that look like sample paths and appends them to a vector. IsCorrectedKitGroup picks out one
 * kit's group file by the end of its path. ReadGroupFile reads a group file from disk, and for
 * that kit's group it renames closed hi-hat references and copies the samples inside the library.
 * The helpers build byte strings that put binary bytes around the texts, so each case can state
 * exactly which runs it expects to be kept.
 */
#include "groups/group_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/group_file_bytes.h"
#include "platform/file_system.h"
#include "text/path_operations.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;

using namespace std::string_literals;

// The side stick and the snare are the two names the snare rule swaps: a side stick kept as the
// eleventh reference comes back as the snare.
const std::string kSideStick = "Samples/Drums/Snare/SideStick AR50sAutumn V24.wav";
const std::string kSnare = "Samples/Drums/Snare/Snare AR50sAutumn V24.wav";
// The hi-hat name as the kit's group stores it, and below it the name a read of that kit's group
// returns, with " V" before the number.
const std::string kHihat = "Samples/Drums/Hihat/ClosedHH AR60sEarly24 2.wav";
const std::string kCorrectedHihat = "Samples/Drums/Hihat/ClosedHH AR60sEarly V24 2.wav";
// The file name IsCorrectedKitGroup looks for at the end of a path: 37 characters, counted as
// characters and not as bytes.
const std::string kKitFile = "Abbey Road 60s Early Direct Kit.mxgrp";

// Group file bytes as the product stores them, roughly: each text between binary bytes.
std::string GroupBytes(const std::vector<std::string>& texts) {
    // The s suffix keeps the zero bytes: a plain char literal turned into std::string would stop
    // at its first zero byte.
    std::string bytes = "\x00\x01\xff\x10"s;
    // Each text is followed by a separator that begins with a zero byte, so the run is terminated;
    // a run with no byte after it is lost, as the unterminated cases show.
    for (const auto& text : texts)
        bytes += text + "\x00\x07\x80\x1f"s;
    return bytes;
}

// Gives every case the same two fixed arguments. A fresh vector is needed because ReadGroupBytes
// appends to what it is given.
std::vector<std::string> ReferencesIn(std::string_view bytes) {
    std::vector<std::string> references;
    ReadGroupBytes(bytes, false, "\\lib", references);
    return references;
}

// Puts a zero byte after each character (UTF-16 little-endian for ASCII). For example, "ab"
// becomes 'a', 0, 'b', 0, so no run is longer than one character.
std::string Utf16(const std::string& ascii) {
    std::string bytes;
    for (const char c : ascii)
        bytes += std::string(1, c) + '\0';
    return bytes;
}

// A label for failure output, the input bytes, and the references expected in the order found.
struct RunCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> references;
};

// The cases show the rules for each terminated run. It needs ".wav" in any case, but not only at
// position 0, and at least 11 characters. It is cut at its first "Samples", and dropped if it has
// a colon and no "Samples". A byte that cannot stand there in UTF-8 ends the run, so what follows
// it starts a new one. A leading byte that equals the path's length is dropped: '&' is 38, the
// length of "Kits/Dusk/Kick Nova Long Tail 0001.wav", while '!' is 33 against a length of 18, so
// it stays.
TEST(GroupReader, KeepsOnlyRunsOfTextThatLookLikeSamplePaths) {
    const std::vector<RunCase> cases = {
        {"path used whole", GroupBytes({"Drums/Kick 01.wav"}), {"Drums/Kick 01.wav"}},
        {"cut at the first Samples", GroupBytes({"abcSamples/x/Samples/y.wav"}), {"Samples/x/Samples/y.wav"}},
        {"absolute path with Samples",
         GroupBytes({"C:\\Users\\a\\Samples\\Drums\\k.wav"}),
         {"Samples\\Drums\\k.wav"}},
        {"colon without Samples", GroupBytes({"C:\\Users\\a\\Drums\\kick01.wav"}), {}},
        {".wav in any case", GroupBytes({"Samples/Kick.WAV", "Samples/Kick.Wav"}), {"Samples/Kick.WAV", "Samples/Kick.Wav"}},
        {"too short", GroupBytes({"x.wav", "abcdef.wav"}), {}},
        {"eleven characters are enough", GroupBytes({"abcdefg.wav"}), {"abcdefg.wav"}},
        {"first .wav at position 0", GroupBytes({".wav/Samples/ab.wav"}), {}},
        {"no .wav at all", GroupBytes({"Samples/Drums/Kick 01.aif"}), {}},
        {"UTF-16 text is never found", GroupBytes({Utf16("Samples/Drums/Kick 01.wav")}), {}},
        {"UTF-8 letters and a no-break space stay in the run",
         GroupBytes({"Samples/Caf\xc3\xa9/Deep\xc2\xa0Kick 01.wav", "Samples/\xf0\x9f\x8e\xb9 Keys/C3.wav"}),
         {"Samples/Caf\xc3\xa9/Deep\xc2\xa0Kick 01.wav", "Samples/\xf0\x9f\x8e\xb9 Keys/C3.wav"}},
        {"a byte that no UTF-8 character begins with ends the run",
         GroupBytes({"Samples/Caf\xc3(/Deep Kick 01.wav", "Samples/x\xc0\xa9/Deep Kick 02.wav"}),
         {"(/Deep Kick 01.wav", "/Deep Kick 02.wav"}},
        {"overlong, surrogate and cut sequences end the run",
         GroupBytes({"Samples/a\xe0\x80\xaf" "b/Kick 1.wav", "Samples/a\xed\xa0\x80/Kick 2.wav",
                     "Samples/a\xf4\x90\x80\x80/Kick 3.wav"}),
         {"b/Kick 1.wav", "/Kick 2.wav", "/Kick 3.wav"}},
        {"a printable length before a path without Samples is no part of it",
         GroupBytes({"&Kits/Dusk/Kick Nova Long Tail 0001.wav"}),
         {"Kits/Dusk/Kick Nova Long Tail 0001.wav"}},
        {"a path's length, then printable fields after it",
         GroupBytes({"&Kits/Dusk/Kick Nova Long Tail 0001.wavA<"}),
         {"Kits/Dusk/Kick Nova Long Tail 0001.wav"}},
        {"a first byte that gives no WAV path is text",
         GroupBytes({"!Kits/Dusk/Kick.wav", "SSamples/Dusk/Kick.wav"}),
         {"!Kits/Dusk/Kick.wav", "Samples/Dusk/Kick.wav"}},
        {"0x7F ends a run, blank and tilde are printable", "Samples/a ~b.wav\x7f"s, {"Samples/a ~b.wav"}},
        {"duplicates give a row each",
         GroupBytes({"Samples/k.wav1", "Samples/k.wav1"}),
         {"Samples/k.wav1", "Samples/k.wav1"}},
        {"unterminated last run is lost", GroupBytes({"Samples/a.wav"}) + "Samples/b.wav", {"Samples/a.wav"}},
        {"unterminated only run", "Samples/Drums/Kick 01.wav"s, {}},
        {"empty", ""s, {}},
        {"only separators", "\x00\x00\xff\x01"s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReferencesIn(c.bytes), c.references) << c.what;
}

// Callers can gather the references of several groups into one vector.
TEST(GroupReader, AppendsToTheReferencesWithoutClearingThem) {
    std::vector<std::string> references{"kept"};
    ReadGroupBytes(GroupBytes({"Samples/Kick 1.wav"}), false, "\\lib", references);
    EXPECT_EQ(references, (std::vector<std::string>{"kept", "Samples/Kick 1.wav"}));
}

// Group files as the product writes them: a chunk container, class names, each path behind its length
// (printable for these lengths) and followed by binary fields, a UTF-16 name and the library's folder.
TEST(GroupReader, FindsEveryPathOfARealShapedGroupFile) {
    const std::vector<std::string> paths = {
        "Samples/Drums/Kick/Kick Nova.wav",               // 32 bytes: a blank before it
        "Samples/Drums/Cymbal/Crash Dusk.WAV",            // upper-case extension
        "Samples/Drums/HiHat/OpenHH Ember.Wav",           // mixed case
        "Samples/Drums/Ride/Ride\xc2\xa0Midtown.wav",      // a no-break space
        "Samples/Drums/Snare/Snare Br\xc3\xbc" "der V24.wav",  // an accented letter and a velocity marker
        "Samples/Drums/Clap/Clap.wav",                    // 27 bytes: an unprintable length
    };
    // The exact list, in order, means that nothing else in the file (class names, fields, the
    // UTF-16 name or the folder) is kept as a reference.
    EXPECT_EQ(ReferencesIn(cli::GroupFileBytes(paths)), paths);
}

// The index of the snare rule counts kept references, not runs: the dropped runs between them don't count.
TEST(GroupReader, SnareRuleAppliesToTheEleventhKeptReferenceOnly) {
    // Each "junk" is too short to be kept, so the nine kicks become references 0 to 8. The first
    // side stick is reference 9. The colon path is dropped, so the next side stick is reference 10
    // and the last one is 11.
    std::vector<std::string> texts;
    for (int i = 0; i < 9; ++i)
        texts.insert(texts.end(), {"junk", "Samples/Kick " + std::to_string(i) + ".wav"});
    texts.insert(texts.end(), {kSideStick, "C:\\dropped.wav", kSideStick, kSideStick});
    const auto references = ReferencesIn(GroupBytes(texts));
    ASSERT_EQ(references.size(), 12u);
    EXPECT_EQ(references[9], kSideStick);
    EXPECT_EQ(references[10], kSnare);
    EXPECT_EQ(references[11], kSideStick);
}

// The prefix "\L\" plus the 37-character file name makes 40 characters, which is not enough;
// "\Li\" makes 41. The match is case-sensitive and must sit at the very end.
TEST(GroupReader, KitFlagNeedsMoreThanFortyCharactersEndingInTheKitFile) {
    const struct {
        std::string path;
        bool flagged;
    } cases[] = {
        {"\\L\\" + kKitFile, false},         // 40 characters
        {"\\Li\\" + kKitFile, true},         // 41
        {"\\\xc3\xa9\\" + kKitFile, false},  // 40 characters in 41 bytes
        {"\\Lib\\X" + kKitFile, true},       // the last 37 characters decide, not the file name
        {"\\Lib\\abbey Road 60s Early Direct Kit.mxgrp", false},
        {"\\Lib\\Abbey Road 60s Early Direct Kit.mxgrp.bak", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCorrectedKitGroup(c.path), c.flagged) << c.path;
}

// A missing file, an empty file and a folder with a group's name all add nothing, and none of them
// stops the test.
TEST(GroupReader, MissingOrEmptyFileAddsNothing) {
    TempFolder temp;
    std::vector<std::string> references;
    ReadGroupFile(temp.PathOf("none.mxgrp"), temp.Path(), references);
    ReadGroupFile(temp.WriteFile("empty.mxgrp"), temp.Path(), references);
    ReadGroupFile(temp.MakeFolder("folder.mxgrp"), temp.Path(), references);
    EXPECT_EQ(references.size(), 0u);
}

// Reading the kit's group renames the hi-hat reference and copies the original sample to the
// corrected name inside the library.
TEST(GroupReader, KitGroupGetsCorrectedNamesAndCopiesOnceWithoutReplacing) {
    TempFolder library;
    library.WriteFile(kHihat, "original hihat");
    const std::string bytes = GroupBytes({kHihat, "Samples/Drums/Kick/Kick.wav"});
    const std::string kitGroup = library.WriteFile("Groups/" + kKitFile, bytes);

    std::vector<std::string> references;
    ReadGroupFile(kitGroup, library.Path(), references);
    EXPECT_EQ(references, (std::vector<std::string>{kCorrectedHihat, "Samples/Drums/Kick/Kick.wav"}));
    EXPECT_EQ(ReadFileBytes(library.PathOf(kCorrectedHihat)), "original hihat");

    // A second read leaves the copy as it is, even when the original has changed since.
    library.WriteFile(kHihat, "changed hihat");
    // The second read appends another two references, giving four in all, and leaves the existing
    // copy untouched.
    ReadGroupFile(kitGroup, library.Path(), references);
    EXPECT_EQ(references.size(), 4u);
    EXPECT_EQ(ReadFileBytes(library.PathOf(kCorrectedHihat)), "original hihat");
}

// Any other group name leaves the hi-hat as it is, and no file is created.
TEST(GroupReader, OtherGroupsKeepTheHihatNamesAndCopyNothing) {
    TempFolder library;
    library.WriteFile(kHihat, "original hihat");
    std::vector<std::string> references;
    ReadGroupFile(library.WriteFile("Groups/Another Kit.mxgrp", GroupBytes({kHihat})), library.Path(), references);
    EXPECT_EQ(references, (std::vector<std::string>{kHihat}));
    EXPECT_FALSE(platform::PathExists(library.PathOf(kCorrectedHihat)));
}

// Whatever the bytes, the scan ends and keeps only runs of text: no control byte, and no byte that never
// occurs in UTF-8.
TEST(GroupReader, SurvivesArbitraryBytes) {
    std::string bytes;
    // A fixed seed with a linear congruential step gives the same bytes on every run. The unsigned
    // multiply wraps modulo 2^32, and the top byte of the state becomes the next byte.
    unsigned state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
        // About 200 valid-looking paths are embedded among random bytes; at least 150 of them must
        // survive their random neighbours.
        if (i % 997 == 0)
            bytes += "Samples/Drums/Kick " + std::to_string(i) + ".wav";
    }
    const auto references = ReferencesIn(bytes);
    for (const auto& reference : references) {
        for (const unsigned char c : reference)
            EXPECT_TRUE(c >= 0x20 && c != 0x7F && c != 0xC0 && c != 0xC1 && c < 0xF5) << int{c};
    }
    EXPECT_GE(references.size(), 150u);
}

}  // namespace
}  // namespace kitvane
