#include "library/library_search.h"

#include <algorithm>
#include <functional>

#include "platform/file_system.h"
#include "text/name_text.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

// Visits the folders below folder, depth first in listing order: visit sees each folder's path and
// entries and says whether to go into it. A link back into a folder being visited is passed over.
using FolderVisit = std::function<bool(const std::string& path, const platform::DirectoryEntry& entry)>;

void VisitBelow(const std::string& folder, const FolderVisit& visit,
                std::vector<platform::FolderIdentity>& ancestors) {
    const auto identity = platform::IdentityOf(folder);
    if (identity && std::find(ancestors.begin(), ancestors.end(), *identity) != ancestors.end())
        return;
    if (identity)
        ancestors.push_back(*identity);
    for (const auto& entry : platform::ListDirectory(folder)) {
        const std::string path = folder + "\\" + entry.name;
        if (visit(path, entry) && entry.isDirectory)
            VisitBelow(path, visit, ancestors);
    }
    if (identity)
        ancestors.pop_back();
}

void VisitBelow(const std::string& folder, const FolderVisit& visit) {
    std::vector<platform::FolderIdentity> ancestors;
    VisitBelow(folder, visit, ancestors);
}

}  // namespace

bool IsLibraryFolder(const std::string& folder) {
    return platform::PathExists(folder + "\\Groups") || platform::PathExists(folder + "\\Kits");
}

std::vector<std::string> FindLibraries(const std::string& folder, const std::string& skipped) {
    std::vector<std::string> libraries;
    VisitBelow(folder, [&](const std::string& path, const platform::DirectoryEntry& entry) {
        if (!entry.isDirectory || path == skipped)
            return false;
        if (!IsLibraryFolder(path))
            return true;
        libraries.push_back(path);
        return false;
    });
    return libraries;
}

std::vector<std::string> LibraryChoiceNames(const std::vector<std::string>& libraries) {
    std::vector<std::string> names;
    for (const std::string& library : libraries) {
        const std::string name = LowerCasedAscii(FileNameOfPath(library));
        const auto shared = std::count_if(libraries.begin(), libraries.end(), [&](const std::string& other) {
            return LowerCasedAscii(FileNameOfPath(other)) == name;
        });
        const std::string parent = FolderOfPath(library);
        names.push_back(shared > 1 && !parent.empty() ? FileNameOfPath(parent) + "\\" + FileNameOfPath(library)
                                                      : FileNameOfPath(library));
    }
    return names;
}

std::vector<std::uint64_t> BytesBelow(const std::string& folder, const std::vector<std::string>& parts) {
    std::vector<std::uint64_t> bytes(parts.size() + 1, 0);
    VisitBelow(folder, [&](const std::string& path, const platform::DirectoryEntry& entry) {
        if (entry.isDirectory)
            return true;
        const auto part = std::find_if(parts.begin(), parts.end(), [&path](const std::string& part) {
            return path.size() > part.size() && path.compare(0, part.size(), part) == 0 && path[part.size()] == '\\';
        });
        bytes[static_cast<std::size_t>(part - parts.begin())] += platform::StatusOf(path).size;
        return true;
    });
    return bytes;
}

}  // namespace kitvane
