#pragma once
// The files of a library as one walk of its folder found them, with their status. A run walks its
// library once, at its start, and everything it needs of the library's folders comes from here: the
// kits and instruments, each stage's samples, the bytes of its stages, the cover art, the status that
// the rerun index compares and a sample path found ignoring case; no folder is walked twice.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_system.h"

namespace kitvane {

struct LibraryFile {
    std::string path;  // path text relative to the library folder
    platform::FileStatus status;
};

class LibraryFiles {
public:
    LibraryFiles() = default;
    // entries: the files and folders below root in the walk's order, depth first.
    LibraryFiles(std::string root, std::vector<LibraryFile> entries);

    const std::string& Root() const { return root_; }

    // True when the walk found a file or folder at path (path text relative to the root, as written).
    bool Has(const std::string& path) const;
    // The files at any depth below folder (relative to the root, "" for the root itself) whose name takes
    // accepts, as paths relative to folder, in the walk's order.
    std::vector<std::string> Below(const std::string& folder, bool (*takes)(const std::string& name)) const;
    // The bytes of the files at any depth below folder.
    std::uint64_t BytesBelow(const std::string& folder) const;

    // The status of the file at path (full path text) as the walk found it; that of a file the walk did
    // not list is asked of the file system.
    platform::FileStatus StatusOf(const std::string& path) const;
    // The full path text of the file (or folder) whose path relative to the root equals relativePath
    // ("\"-separated) but for the case of ASCII letters: relativePath itself when the walk found it, else
    // the first such entry in the walk's order. Libraries are made on file systems that ignore case, where a group file
    // may name "HiHat" for the folder "Hihat". None when there is no such file.
    std::optional<std::string> FindIgnoringCase(const std::string& relativePath) const;

private:
    std::string root_;
    std::vector<LibraryFile> entries_;
    std::unordered_map<std::string, std::size_t> byPath_;        // index into entries_
    std::unordered_map<std::string, std::size_t> byFoldedPath_;  // the first of each ASCII upper-cased path
};

}  // namespace kitvane
