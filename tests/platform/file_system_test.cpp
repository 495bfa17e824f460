/*
 * Runs the platform file-system layer against real files in a fresh TempFolder per test, so no
 * test sees another's files. It checks the order and per-entry status of directory listings,
 * status queries, one-level folder creation, removal of files and empty folders, and free space at
 * the nearest existing folder. It also checks copies that never replace, whole-file replacement,
 * output files that leave nothing unless committed, and seekable streams over files and memory.
 * NamesIn flattens a listing into one vector, so a test can compare a whole listing, order
 * included, in one expectation.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/byte_stream.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"

namespace kitvane::platform {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;

// Keeps the order ListDirectory returns and appends a backslash to folders, so "Bfolder\\" can't
// be mistaken for a file of that name.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : ListDirectory(folder))
        names.push_back(entry.name + (entry.status.isDirectory ? "\\" : ""));
    return names;
}

TEST(FileSystem, ListsInNaturalOrderWithoutCaseThenRawBytes) {
    TempFolder temp;
    for (const char* name : {"b.wav", "A.wav", "a.wav", "_x", "Z", "[Previews]", "c10", "c2", "Kit 10", "Kit 9",
                             "Kit 09", "V12", "V1"})
        temp.WriteFile(name);
    temp.MakeFolder("Bfolder");
    // Digits compare as numbers: c2 before c10, V1 before V12. Equal values fall back to raw
    // bytes, so "Kit 09" precedes "Kit 9" ('0' < '9'), and "A.wav" precedes "a.wav" (0x41 < 0x61).
    // Z, [ and _ (0x5A, 0x5B, 0x5F) keep this order only if letters are compared as capitals.
    // Folders mix in with files rather than coming first.
    std::vector<std::string> expected{"A.wav", "a.wav", "b.wav", "Bfolder\\", "c2",         "c10", "Kit 09",
                                      "Kit 9", "Kit 10", "V1",    "V12",      "Z", "[Previews]", "_x"};
#ifdef _WIN32
    // The listing then keeps A.wav, the spelling written first.
    expected.erase(expected.begin() + 1);  // names that differ only in case name one file there
#endif
    EXPECT_EQ(NamesIn(temp.Path()), expected);
}

// The listing gives each entry's status as a query of its path does, so a walk needs no query more.
TEST(FileSystem, ListingGivesEachEntrysStatus) {
    TempFolder temp;
    temp.WriteFile("Kick.WAV", std::string(300, 'k'));
    temp.MakeFolder("Drums");
    // Compares every field through FileStatus equality, not just the directory flag.
    for (const DirectoryEntry& entry : ListDirectory(temp.Path())) {
        const FileStatus queried = StatusOf(temp.PathOf(entry.name));
        EXPECT_EQ(entry.status, queried) << entry.name;
    }
    // Index 1 is Kick.WAV, since Drums sorts first; its 300 bytes show the listing carries sizes
    // too.
    EXPECT_EQ(ListDirectory(temp.Path()).at(1).status.size, 300u);
}

TEST(FileSystem, MissingFolderListsNothingAndStatusSaysAbsent) {
    TempFolder temp;
    // A missing folder lists as empty rather than failing; only StatusOf's exists flag tells it
    // from an empty folder.
    EXPECT_TRUE(ListDirectory(temp.PathOf("none")).empty());
    EXPECT_FALSE(StatusOf(temp.PathOf("none")).exists);
    EXPECT_FALSE(StatusOf("").exists);
    const std::string file = temp.WriteFile("f.bin", "12345");
    EXPECT_EQ(StatusOf(file).size, 5u);
    EXPECT_FALSE(StatusOf(file).isDirectory);
    EXPECT_TRUE(StatusOf(temp.Path()).isDirectory);
}

TEST(FileSystem, CreateFolderMakesOneLevelOnly) {
    TempFolder temp;
    EXPECT_TRUE(CreateFolder(temp.PathOf("one")));
    // A second call on an existing folder fails, so true means this call made it.
    EXPECT_FALSE(CreateFolder(temp.PathOf("one")));
    // Fails because "two" doesn't exist: no parent folders are made on the way.
    EXPECT_FALSE(CreateFolder(temp.PathOf("two\\three")));
}

TEST(FileSystem, RemovesFilesAndOnlyEmptyFolders) {
    TempFolder temp;
    const std::string file = temp.WriteFile("Full/a.wav", "x");
    temp.MakeFolder("Empty");
    // A folder that still holds a.wav is refused, and RemoveFile refuses a folder.
    EXPECT_FALSE(RemoveEmptyFolder(temp.PathOf("Full")));
    EXPECT_FALSE(RemoveFile(temp.PathOf("Empty")));
    EXPECT_TRUE(RemoveFile(file));
    EXPECT_FALSE(RemoveFile(file));
    // Full becomes removable only once a.wav is gone.
    EXPECT_TRUE(RemoveEmptyFolder(temp.PathOf("Full")));
    EXPECT_TRUE(RemoveEmptyFolder(temp.PathOf("Empty")));
    EXPECT_TRUE(ListDirectory(temp.Path()).empty());
}

// Free space is asked of the disk that will hold a path: below a folder not made yet, or a file.
TEST(FileSystem, FreeSpaceIsMeasuredAtTheNearestExistingFolder) {
    TempFolder temp;
    const std::string file = temp.WriteFile("Lib/a.wav", "x");
    // An existing folder is its own nearest. A chain of three unmade folders climbs to temp. A
    // path below a file climbs past the file to Lib, since a file can't hold a folder.
    for (const auto& [path, nearest] : std::vector<std::pair<std::string, std::string>>{
             {temp.Path(), temp.Path()},
             {temp.PathOf("Lib"), temp.PathOf("Lib")},
             {temp.PathOf("New/Demo/Samples"), temp.Path()},
             {file + "\\below a file", temp.PathOf("Lib")},
         }) {
        EXPECT_EQ(NearestExistingFolder(path), nearest) << path;
        EXPECT_TRUE(FreeSpaceAt(path).has_value()) << path;
    }
    // An empty path has no nearest folder, so no free space can be asked for.
    EXPECT_EQ(NearestExistingFolder(""), "");
    EXPECT_FALSE(FreeSpaceAt("").has_value());
}

TEST(FileSystem, CopyNeverReplacesAndLeavesNoTemporaryFile) {
    TempFolder temp;
    // 3 << 20 is 3,145,728 bytes, checked whole after the copy.
    const std::string source = temp.WriteFile("src.wav", std::string(3 << 20, 'x'));
    const std::string destination = temp.PathOf("out\\dst.wav");
    CreateFolder(temp.PathOf("out"));
    EXPECT_TRUE(CopyFileNoReplace(source, destination));
    EXPECT_EQ(ReadFileBytes(destination), ReadFileBytes(source));
    temp.WriteFile("src2.wav", "other");
    EXPECT_FALSE(CopyFileNoReplace(temp.PathOf("src2.wav"), destination));
    // The refused copy left the original 3 MiB, not the 5 bytes of src2.wav.
    EXPECT_EQ(ReadFileBytes(destination).size(), 3u << 20);
    EXPECT_FALSE(CopyFileNoReplace(temp.PathOf("missing.wav"), temp.PathOf("out\\m.wav")));
    // No folders are made for the destination.
    EXPECT_FALSE(CopyFileNoReplace(source, temp.PathOf("nofolder\\x.wav")));
    // After one success and three failures, out holds only dst.wav: no temporary or partial m.wav
    // remains.
    EXPECT_EQ(NamesIn(temp.PathOf("out")), std::vector<std::string>{"dst.wav"});
}

TEST(FileSystem, ReplaceFileContentReplacesWholeFileAtomically) {
    TempFolder temp;
    // The old content is longer than the new, so reading back exactly "new" shows no old tail
    // survives.
    const std::string path = temp.WriteFile("p.xpm", "a much longer old content");
    EXPECT_EQ(ReplaceFileContent(path, "new").status, WriteResult::Status::Written);
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(ReplaceFileContent(temp.PathOf("missing\\p.xpm"), "x").status, WriteResult::Status::NotCreated);
    // Nothing else is left beside p.xpm, neither a temporary file nor the missing folder.
    EXPECT_EQ(NamesIn(temp.Path()), std::vector<std::string>{"p.xpm"});
}

// A copy carries the time of a source that has settled, so a rerun knows it by size and time; a
// source changed just now keeps the copy's own time, as a later change within the same tick of the
// file system's clock could not be told apart.
TEST(FileSystem, StreamCopiesCarryTheTimeOfASettledSourceOnly) {
    TempFolder temp;
    const std::string settled = temp.WriteFile("settled.wav", "kick");
    testing::AgeFiles(settled);
    const std::string fresh = temp.WriteFile("fresh.wav", "snare");
    for (const std::string& source : {settled, fresh}) {
        const auto in = OpenForReading(source);
        ASSERT_NE(in, nullptr);
        ASSERT_TRUE(CopyStreamNoReplace(*in, source + ".copy"));
        EXPECT_EQ(in->ModifiedTime(), StatusOf(source).modified);
    }
    // Size 4 is "kick"; the settled copy took the source's time, so size and time both match.
    EXPECT_TRUE(MatchesSizeAndTime(StatusOf(settled + ".copy"), 4, StatusOf(settled).modified));
    EXPECT_FALSE(MatchesSizeAndTime(StatusOf(settled + ".copy"), 5, StatusOf(settled).modified));
    // Size 5 is right for "snare", but the fresh copy kept its own time, so it fails.
    EXPECT_FALSE(MatchesSizeAndTime(StatusOf(fresh + ".copy"), 5, StatusOf(fresh).modified));
    // A missing file never matches, even against size 0 and time 0.
    EXPECT_FALSE(MatchesSizeAndTime(StatusOf(temp.PathOf("missing")), 0, 0));
}

// Writing what a file already holds leaves it as it was, time and all; other bytes replace it.
TEST(FileSystem, ReplaceFileContentLeavesAFileThatHoldsTheBytesAlready) {
    TempFolder temp;
    const std::string path = temp.WriteFile("p.xpm", "program");
    testing::AgeFiles(path);
    const FileStatus before = StatusOf(path);
    // Same bytes still report Written; only the unchanged time shows nothing was rewritten.
    EXPECT_EQ(ReplaceFileContent(path, "program").status, WriteResult::Status::Written);
    EXPECT_EQ(StatusOf(path).modified, before.modified);
    // One changed byte at equal length, and a longer content, must each replace the file.
    for (const std::string& other : {std::string("progrAm"), std::string("program, longer")}) {
        EXPECT_EQ(ReplaceFileContent(path, other).status, WriteResult::Status::Written);
        EXPECT_EQ(ReadFileBytes(path), other);
        EXPECT_NE(StatusOf(path).modified, before.modified);
    }
}

TEST(FileSystem, UncommittedOutputFileLeavesNothing) {
    TempFolder temp;
    {
        auto out = CreateOutputFile(temp.PathOf("half.wav"));
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(out->Write("abc", 3));
    }
    // Write succeeded, but the file went out of scope without a commit, so the folder is empty.
    EXPECT_TRUE(NamesIn(temp.Path()).empty());
}

TEST(FileSystem, ReadWholeFileAndStreams) {
    TempFolder temp;
    // The length argument keeps the embedded null; a plain literal would stop at 2 bytes.
    const std::string path = temp.WriteFile("data.bin", std::string("ab\0cd", 5));
    EXPECT_EQ(ReadWholeFile(path).value(), std::string("ab\0cd", 5));
    EXPECT_FALSE(ReadWholeFile(temp.PathOf("none")).has_value());
    EXPECT_FALSE(ReadWholeFile(temp.Path()).has_value());

    auto stream = OpenForReading(path);
    ASSERT_NE(stream, nullptr);
    char buffer[8] = {};
    EXPECT_TRUE(stream->Seek(3));
    EXPECT_EQ(stream->Read(buffer, 2), 2u);
    // Reading exactly to the end doesn't set AtEnd; only the next read, returning 0, does.
    EXPECT_FALSE(stream->AtEnd());
    EXPECT_EQ(stream->Tell(), 5u);
    EXPECT_EQ(stream->Read(buffer, 1), 0u);
    EXPECT_TRUE(stream->AtEnd());
    // Seeking past the end succeeds and clears AtEnd, yet reads there still return 0.
    EXPECT_TRUE(stream->Seek(100));
    EXPECT_FALSE(stream->AtEnd());
    EXPECT_EQ(stream->Read(buffer, 1), 0u);
    EXPECT_EQ(OpenForReading(temp.PathOf("none")), nullptr);
}

TEST(FileSystem, MemoryStreamBehavesLikeAFile) {
    MemoryInputStream stream("12345");
    char buffer[8] = {};
    // Asking 8 of 5 bytes is a short read, so AtEnd is set at once.
    EXPECT_EQ(stream.Read(buffer, 8), 5u);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_TRUE(stream.Seek(1));
    EXPECT_EQ(stream.Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "23");
    EXPECT_EQ(stream.Tell(), 3u);
}

TEST(FileSystem, ExecutableFolderHoldsTheRunningTest) {
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // No trailing backslash, so callers append "\\name" themselves.
    EXPECT_NE(folder.back(), '\\');
    EXPECT_TRUE(StatusOf(folder).isDirectory);
}

}  // namespace
}  // namespace kitvane::platform
