#pragma once
// Finding the libraries that a folder holds, for a run over a collection of them.
#include <string>
#include <vector>

namespace kitvane {

// True when the folder is a library: it holds a Groups or a Kits folder.
bool IsLibraryFolder(const std::string& folder);

// The libraries at any depth below folder (not folder itself), in listing order. A library's own folders
// are not searched for more, nor the folder skipped (the output folder, whose roots look like
// libraries), nor a folder link that leads back into a folder being searched.
std::vector<std::string> FindLibraries(const std::string& folder, const std::string& skipped);

// How the window's drop-down and `kitvane-cli list` name libraries: each folder's name, and where two
// share a name (letter case ignored) the name of the folder above it too, so that each can be told apart.
std::vector<std::string> LibraryChoiceNames(const std::vector<std::string>& libraries);

}  // namespace kitvane
