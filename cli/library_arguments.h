#pragma once
// The LIBRARY arguments of a command line: each a library folder, or a folder that holds libraries.
#include <iosfwd>
#include <string>
#include <vector>

namespace kitvane::cli {

// A folder named on the command line, as path text: absolute, without one trailing "\" (as a folder
// picker gives it), so the library name can be derived from its last component.
std::string FolderArgument(const std::string& argument);

// The libraries that the arguments name, in order, as path text.
struct LibraryArguments {
    std::vector<std::string> libraries;
    // An argument named nothing, a file, or a folder that is no library and holds none; its message is
    // on standard error.
    bool anyRefused = false;
};

// Each argument that is a library is taken as it is; a folder that is not one gives the libraries below
// it, outside the folder skipped (the output folder, "" for none). An argument that is missing, a file,
// or neither gets a message of its own on err, naming it as it was given.
LibraryArguments FindLibraryArguments(const std::vector<std::string>& arguments, const std::string& skipped,
                                      std::ostream& err);

}  // namespace kitvane::cli
