/*
 * Gives one test a uniquely named folder under the system temp directory and removes it with its
 * contents on destruction. The folder is handed around as path text with backslashes; NativeOf
 * turns path text into a filesystem path through the platform conversion and UTF-8, and TextOf
 * turns a path back. PathOf builds path text below the folder, and WriteFile and MakeFolder create
 * any missing parent folders. The free helpers shift or copy modification times, read a file whole
 * and list the files below a folder. The constructor and destructor pass error codes and ignore
 * them; the other helpers use the throwing filesystem calls.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "platform/path_text.h"

namespace kitvane::testing {
namespace fs = std::filesystem;

namespace {

// Path text is UTF-8 on every platform; a plain std::string would be read in the ANSI code page on Windows.
fs::path NativeOf(const std::string& pathText) {
    const std::string native = platform::ToNativePath(pathText);
    return fs::path(std::u8string(native.begin(), native.end()));
}

std::string TextOf(const fs::path& native) {
    // The reverse of NativeOf: UTF-8 bytes out, then converted back to path text.
    const std::u8string text = native.u8string();
    return platform::FromNativePath(std::string(text.begin(), text.end()));
}

}  // namespace

TempFolder::TempFolder() {
    // A random name that no other test took: create_directory is true only for the one who made it.
    static std::mt19937_64 random{std::random_device{}()};
    const fs::path base = fs::temp_directory_path();
    fs::path made;
    std::error_code ignored;
    do {
        char name[40];
        // Shifting right by 16 leaves 48 random bits, which is exactly 12 hex digits, so the
        // zero-padded name always has the same length.
        std::snprintf(name, sizeof name, "kitvane-test-%012llx",
                      static_cast<unsigned long long>(random() >> 16));
        made = base / name;
    } while (!fs::create_directory(made, ignored) && fs::exists(made, ignored));
    path_ = TextOf(made);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Give back write permission first, so tests that make folders read-only still clean up.
    for (auto it = fs::recursive_directory_iterator(NativeOf(path_), ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Symlinks are skipped so that permissions are not changed on their targets, which may lie
        // outside the folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    // Failures are ignored so the destructor never throws.
    fs::remove_all(NativeOf(path_), ignored);
}

std::string TempFolder::PathOf(const std::string& relative) const {
    std::string text = relative;
    // "Kits/a.wav" becomes the folder's path text followed by "\Kits\a.wav".
    std::replace(text.begin(), text.end(), '/', '\\');
    return path_ + "\\" + text;
}

std::string TempFolder::WriteFile(const std::string& relative, const std::string& bytes) const {
    const std::string pathText = PathOf(relative);
    const fs::path native = NativeOf(pathText);
    // Throws if the folders can't be made, failing the test at this call.
    fs::create_directories(native.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when the path is returned.
    std::ofstream(native, std::ios::binary) << bytes;
    return pathText;
}

std::string TempFolder::MakeFolder(const std::string& relative) const {
    const std::string pathText = PathOf(relative);
    fs::create_directories(NativeOf(pathText));
    return pathText;
}

void AgeFiles(const std::string& pathText) {
    const auto age = [](const fs::path& file) {
        // Moves the time back one hour from its current value, so two calls age a file by two
        // hours.
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    };
    const fs::path native = NativeOf(pathText);
    // A file is aged alone; for a folder only the regular files below it are aged, not the folders
    // themselves.
    if (!fs::is_directory(native)) {
        age(native);
        return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(native)) {
        if (entry.is_regular_file())
            age(entry.path());
    }
}

void SetModifiedTimeLike(const std::string& pathText, const std::string& otherPathText) {
    fs::last_write_time(NativeOf(pathText), fs::last_write_time(NativeOf(otherPathText)));
}

std::string ReadFileBytes(const std::string& pathText) {
    std::ifstream in(NativeOf(pathText), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> FilesBelow(const std::string& pathText) {
    std::set<std::string> files;
    const fs::path root = NativeOf(pathText);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        // The generic form uses "/" on every platform, so a file in a subfolder lists as
        // "Sub/a.wav".
        const std::u8string relative = fs::relative(entry.path(), root).generic_u8string();
        files.emplace(relative.begin(), relative.end());
    }
    return files;
}

}  // namespace kitvane::testing
