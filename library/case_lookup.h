#pragma once
// Finding a file of the library whose name a group file gives in another letter case. Libraries are made
// on file systems that ignore case, where "Samples/Drums/HiHat/..." opens the folder "Hihat"; on one that
// keeps case apart, the path is looked up again here, folder by folder.
#include <optional>
#include <string>

namespace kitvane {

// The path text of the file or folder below root whose path relative to root equals relativePath
// ("\"-separated, inside root) when the case of ASCII letters is ignored: root + "\" + relativePath
// itself when it exists, else, component by component, the entry of each folder that equals it but for
// case (the first in listing order). None when a component has no such entry.
std::optional<std::string> FindIgnoringCase(const std::string& root, const std::string& relativePath);

}  // namespace kitvane
