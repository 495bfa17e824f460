#pragma once
// The file system, as the core sees it. Every path argument is path text (see path_text.h); nothing here
// throws. Failures are reported by the return value only, because the callers pass most of them over.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_time.h"

namespace kitvane::platform {

struct FileStatus {
    bool exists = false;
    bool isDirectory = false;
    std::uint64_t size = 0;
    FileTime modified = 0;
    bool operator==(const FileStatus&) const = default;
};

// File-status query. A link is followed; a dangling link does not exist.
FileStatus StatusOf(const std::string& path);

// True when the file of this status has the given size and carries the given, known, modification
// time: by status alone, a copy made from a source of that time which has not changed since.
bool MatchesSizeAndTime(const FileStatus& status, std::uint64_t size, FileTime time);

struct DirectoryEntry {
    std::string name;
    FileStatus status;  // following links: a dangling one does not exist
};

// The entries of one folder, without "." and "..", with their status, in natural order of their names
// (NaturalLess: ASCII letters without case, numbers by their value, ties by the raw bytes), the same on
// every platform. An unreadable or missing folder gives no entries.
std::vector<DirectoryEntry> ListDirectory(const std::string& folder);

// Identity of the folder a path leads to (after links), so a search can tell that a link leads back
// into a folder it is already inside. Empty when the path can't be queried.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    bool operator==(const FolderIdentity&) const = default;
};
std::optional<FolderIdentity> IdentityOf(const std::string& path);

// The time now, in the ticks of file modification times, as the file system's clock gives it.
FileTime CurrentFileTime();

// True when a file modified at the time modified had settled by moment: modified more than a coarse
// file system's clock tick (two seconds, a FAT drive's) earlier, so that a later change could not
// still carry the same time.
bool SettledBy(FileTime modified, FileTime moment);

// Marks a file as hidden where the platform keeps such a mark (Windows); elsewhere a name that starts
// with "." hides it already. A mark that can't be set is passed over.
void HideFile(const std::string& path);

// True when the path names an existing file or folder.
bool PathExists(const std::string& path);

enum class PathKind { Folder, File };
// Creates the folders along the path (and, for a folder path, the folder itself). Returns whether the
// final folder exists afterwards. Failures on the way are ignored: "D:" or an existing folder fail.
bool CreateFolders(const std::string& path, PathKind kind);

// Creates one folder (not its parents). False when it was not created, also when it already exists.
bool CreateFolder(const std::string& path);

// Removes a file (not a folder). False when it was not removed.
bool RemoveFile(const std::string& path);

// Removes a folder only when it is empty. False when it was not removed.
bool RemoveEmptyFolder(const std::string& path);

// The nearest folder that exists on the way up from path (path itself when it is one); empty when none
// does.
std::string NearestExistingFolder(const std::string& path);

// The bytes this process may still write on the disk that holds path, or that will hold it once made:
// the disk of its nearest existing folder. Empty when the disk can't be queried.
std::optional<std::uint64_t> FreeSpaceAt(const std::string& path);

// Copies a file over the destination, which keeps its old bytes until the copy is complete; the copy
// carries its source's modification time. False when anything fails.
bool CopyFileReplacing(const std::string& source, const std::string& destination);

// Copies a file without ever replacing an existing destination. The copy appears under the destination
// name only when it is complete. False when the destination exists or anything fails.
bool CopyFileNoReplace(const std::string& source, const std::string& destination);

// The whole content of a file; empty optional when it can't be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

struct WriteResult {
    enum class Status { Written, NotCreated, Failed };
    Status status = Status::Written;
    std::string errorText;  // the platform's description of the failure, for Failed
};

// Replaces the destination with the bytes, atomically: the bytes go to a temporary file beside the
// destination, which is renamed over it once complete. A destination that holds the bytes already is
// left as it is, its time included (Written). NotCreated when the file can't be made at all
// (missing folder, no permission); Failed when writing failed part-way (disk full); in both cases the
// destination is left as it was.
WriteResult ReplaceFileContent(const std::string& destination, const std::string& bytes);

// The path text made absolute against the current folder; unchanged when it is absolute already.
std::string AbsolutePath(const std::string& pathText);

// The folder that holds the running executable, links resolved, as path text without trailing "\".
std::string ExecutableFolder();

}  // namespace kitvane::platform
