/*
 * Implements the backslash path text operations by searching for backslashes and dots in the text,
 * matching letters without case through EqualIgnoringAsciiCase where an extension or folder is
 * compared.
 */
#include "text/path_operations.h"

#include "text/name_text.h"

namespace kitvane {

std::string FolderOfPath(const std::string& path) {
    const auto slash = path.rfind('\\');
    if (slash == std::string::npos)
        return path;
    std::string folder = path.substr(0, slash);
    // A doubled separator before the file name would leave one backslash at the end of folder, and
    // it is dropped here.
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

std::string FileNameOfPath(const std::string& path) {
    const auto slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string StripExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool HasWavExtension(const std::string& name) {
    // The length test rules out ".wav" alone, a name with no stem.
    return name.size() > 4 && EndsWithIgnoringAsciiCase(name, ".wav");
}

std::string WavCopyName(const std::string& fileName) {
    // Keeps the stem as written and replaces only the last four bytes with lower-case ".wav".
    return HasWavExtension(fileName) ? fileName.substr(0, fileName.size() - 4) + ".wav" : fileName;
}

bool LiesInside(const std::string& path, const std::string& folder) {
    const std::string_view text = path;
    // substr clamps to the path's length, so a shorter path compares unequal; the byte after
    // folder must be a backslash, so "Kits2" is not inside "Kits".
    return EqualIgnoringAsciiCase(text.substr(0, folder.size()), folder) &&
           (text.size() == folder.size() || text[folder.size()] == '\\');
}

std::string WithoutTrailingBackslash(std::string path) {
    // The size test keeps the single "\" root intact.
    if (path.size() > 1 && path.back() == '\\')
        path.pop_back();
    return path;
}

bool StaysInsideLibrary(const std::string& reference) {
    if (reference.empty())
        return true;
    if (reference.front() == '\\' || reference.front() == '/' || reference.find(':') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= reference.size()) {
        const auto end = reference.find_first_of("\\/", start);
        const auto length = (end == std::string::npos ? reference.size() : end) - start;
        // Only a whole component of exactly ".." fails; names such as "..kick" or "a..b" pass.
        if (reference.compare(start, length, "..") == 0 && length == 2)
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

}  // namespace kitvane
