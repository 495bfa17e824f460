/*
 * Walks a folder tree depth first and calls visit on each entry. It goes into a directory only
 * when visit returns true. A stack of the known identities of the folders on the current path
 * stops a link from re-entering a folder that is still being walked.
 */
#include "library/folder_walk.h"

#include <algorithm>
#include <vector>

namespace kitvane {
namespace {

void VisitBelow(const std::string& folder, const FolderVisit& visit,
                std::vector<platform::FolderIdentity>& ancestors) {
    const auto identity = platform::IdentityOf(folder);
    // A matching identity means this folder is already open higher up the stack, so returning here
    // keeps a looping link from recursing without end.
    if (identity && std::find(ancestors.begin(), ancestors.end(), *identity) != ancestors.end())
        return;
    if (identity)
        ancestors.push_back(*identity);
    for (const auto& entry : platform::ListDirectory(folder)) {
        const std::string path = folder + "\\" + entry.name;
        if (visit(path, entry) && entry.status.isDirectory)
            VisitBelow(path, visit, ancestors);
    }
    // The pop keeps the stack to the current chain only, so a folder reached by two separate
    // branches is walked both times.
    if (identity)
        ancestors.pop_back();
}

}  // namespace

void VisitBelow(const std::string& folder, const FolderVisit& visit) {
    std::vector<platform::FolderIdentity> ancestors;
    VisitBelow(folder, visit, ancestors);
}

}  // namespace kitvane
