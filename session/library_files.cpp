/*
 * Indexes the entries of one folder walk by relative path, both exactly and ASCII upper-cased, and
 * answers queries over them: whether a path is there, which files lie below a folder and pass a
 * name test, their total bytes, the status for a full path, and lookup ignoring case. Paths use
 * '\' separators, and a folder prefix matches only whole components.
 */
#include "session/library_files.h"

#include <utility>

#include "text/name_text.h"

namespace kitvane {
namespace {

// True when path lies below folder: folder "" holds every path.
bool LiesBelow(const std::string& path, const std::string& folder) {
    // The separator check keeps "Kit" from holding "Kits\a.wav"; a path equal to folder does not
    // lie below it.
    return folder.empty() ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '\\');
}

// path relative to folder, which it lies below.
std::string RelativeTo(const std::string& path, const std::string& folder) {
    // Drops folder and its separator: "Kits\a.wav" below "Kits" gives "a.wav".
    return folder.empty() ? path : path.substr(folder.size() + 1);
}

}  // namespace

LibraryFiles::LibraryFiles(std::string root, std::vector<LibraryFile> entries)
    : root_(std::move(root)), entries_(std::move(entries)) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        byPath_.emplace(entries_[i].path, i);
        // emplace keeps the first entry for each key, so a later path that differs only in case
        // never replaces an earlier one.
        byFoldedPath_.emplace(UpperCasedAscii(entries_[i].path), i);
    }
}

bool LibraryFiles::Has(const std::string& path) const {
    return byPath_.count(path) != 0;
}

std::vector<std::string> LibraryFiles::Below(const std::string& folder, bool (*takes)(const std::string& name)) const {
    std::vector<std::string> found;
    for (const LibraryFile& file : entries_) {
        if (!file.status.isDirectory && LiesBelow(file.path, folder)) {
            std::string relative = RelativeTo(file.path, folder);
            // takes sees only the name after the last separator, while the whole relative path is
            // what gets returned.
            const std::size_t separator = relative.rfind('\\');
            if (takes(separator == std::string::npos ? relative : relative.substr(separator + 1)))
                found.push_back(std::move(relative));
        }
    }
    return found;
}

std::uint64_t LibraryFiles::BytesBelow(const std::string& folder) const {
    std::uint64_t bytes = 0;
    for (const LibraryFile& file : entries_) {
        if (!file.status.isDirectory && LiesBelow(file.path, folder))
            bytes += file.status.size;
    }
    return bytes;
}

platform::FileStatus LibraryFiles::StatusOf(const std::string& path) const {
    // Only paths below a known root are looked up in the walk; anything else, or a miss, falls
    // through to the file system.
    if (!root_.empty() && LiesBelow(path, root_)) {
        const auto found = byPath_.find(RelativeTo(path, root_));
        if (found != byPath_.end())
            return entries_[found->second].status;
    }
    return platform::StatusOf(path);
}

std::optional<std::string> LibraryFiles::FindIgnoringCase(const std::string& relativePath) const {
    const auto exact = byPath_.find(relativePath);
    if (exact != byPath_.end())
        return root_ + "\\" + entries_[exact->second].path;
    const auto folded = byFoldedPath_.find(UpperCasedAscii(relativePath));
    if (folded == byFoldedPath_.end())
        return std::nullopt;
    return root_ + "\\" + entries_[folded->second].path;
}

}  // namespace kitvane
