/*
 * Finds library folders below a root through the shared folder walk and lists each one without
 * searching inside it. It then builds display names for the list, adding the parent folder's name
 * where two names collide.
 */
#include "library/library_search.h"

#include <algorithm>

#include "library/folder_walk.h"
#include "platform/file_system.h"
#include "text/name_text.h"
#include "text/path_operations.h"

namespace kitvane {

bool IsLibraryFolder(const std::string& folder) {
    return platform::PathExists(folder + "\\Groups") || platform::PathExists(folder + "\\Kits");
}

std::vector<std::string> FindLibraries(const std::string& folder, const std::string& skipped) {
    std::vector<std::string> libraries;
    VisitBelow(folder, [&](const std::string& path, const platform::DirectoryEntry& entry) {
        // Returning false stops descent: files are never entered, and the skipped path, compared
        // as exact text, is neither listed nor searched.
        if (!entry.status.isDirectory || path == skipped)
            return false;
        // A plain folder returns true so the walk goes deeper, while a library is recorded and
        // returns false so folders nested in it are not listed.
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
        // Each name is counted against the whole list, itself included, so a count of 1 means no
        // clash. For example, "A\Drums" and "B\drums" both count 2 and are shown as "A\Drums" and
        // "B\drums".
        const auto shared = std::count_if(libraries.begin(), libraries.end(), [&](const std::string& other) {
            return LowerCasedAscii(FileNameOfPath(other)) == name;
        });
        const std::string parent = FolderOfPath(library);
        names.push_back(shared > 1 && !parent.empty() ? FileNameOfPath(parent) + "\\" + FileNameOfPath(library)
                                                      : FileNameOfPath(library));
    }
    return names;
}

}  // namespace kitvane
