#pragma once
// Small operations on backslash-separated path text, used across the whole system. Text only: nothing
// here asks the file system.
#include <string>

namespace kitvane {

// The text before the last "\", one trailing "\" then removed; a path without "\" unchanged.
std::string FolderOfPath(const std::string& path);
// The text after the last "\"; a path without "\" unchanged.
std::string FileNameOfPath(const std::string& path);
// The text before the last "."; a name without "." unchanged. Meant for file names, not paths.
std::string StripExtension(const std::string& name);
// True for the name of a WAV file: longer than ".wav" and ending in it, in any letter case.
bool HasWavExtension(const std::string& name);
// The name under which a copy that a program names is kept: a WAV file's name with its extension in
// lower case ("Crash.WAV" becomes "Crash.wav", since the player opens "<sample name>.wav"); any other name
// unchanged.
std::string WavCopyName(const std::string& fileName);
// True when path names folder or lies below it, compared without the case of ASCII letters.
bool LiesInside(const std::string& path, const std::string& folder);
// The path without one trailing "\" (as a folder picker or a typed folder may end); a path that is
// only "\", the POSIX root, stays as it is.
std::string WithoutTrailingBackslash(std::string path);
// False for a sample reference that would leave the library folder: an absolute path (leading "\" or
// "/", or a drive such as "C:") or one with a ".." component. Such a reference is never read or copied.
bool StaysInsideLibrary(const std::string& reference);

}  // namespace kitvane
