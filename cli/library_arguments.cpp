/*
 * Turns command-line arguments into library folders. Each argument is first made an absolute path
 * without a trailing backslash. A missing path or a file gets a message. A library folder is taken
 * as it is, and any other folder is searched for libraries below it, passing over the skipped
 * folder.
 */
#include "cli/library_arguments.h"

#include <ostream>

#include "library/library_search.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "text/path_operations.h"

namespace kitvane::cli {

std::string FolderArgument(const std::string& argument) {
    // An empty argument is returned empty, without any conversion.
    if (argument.empty())
        return argument;
    return WithoutTrailingBackslash(platform::AbsolutePath(platform::FromNativePath(argument)));
}

LibraryArguments FindLibraryArguments(const std::vector<std::string>& arguments, const std::string& skipped,
                                      std::ostream& err) {
    LibraryArguments found;
    for (const std::string& argument : arguments) {
        const std::string folder = FolderArgument(argument);
        const platform::FileStatus status = platform::StatusOf(folder);
        std::vector<std::string> libraries;
        if (!status.exists) {
            // The message names the argument as the user typed it, not the converted folder.
            err << "kitvane-cli: " << argument << " does not exist\n";
        } else if (!status.isDirectory) {
            err << "kitvane-cli: " << argument << " is a file, not a library folder\n";
        } else if (IsLibraryFolder(folder)) {
            libraries.push_back(folder);
        } else {
            libraries = FindLibraries(folder, skipped);
            if (libraries.empty()) {
                err << "kitvane-cli: " << argument
                    << " is not a library (it holds no Groups or Kits folder), nor a folder that holds "
                       "libraries\n";
            }
        }
        // For the arguments "A" (a library) and "B" (missing), libraries is {A} and anyRefused is
        // true. A folder that holds libraries refuses nothing.
        found.anyRefused = found.anyRefused || libraries.empty();
        found.libraries.insert(found.libraries.end(), libraries.begin(), libraries.end());
    }
    return found;
}

}  // namespace kitvane::cli
