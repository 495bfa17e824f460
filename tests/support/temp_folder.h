#pragma once
// A fresh folder for one test, removed with everything in it when the test ends, and helpers to fill it.
#include <set>
#include <string>

namespace kitvane::testing {

class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    // The folder as path text (backslashes), as the core names it.
    const std::string& Path() const { return path_; }
    // path text of a file or folder below it; relative uses "\" or "/".
    std::string PathOf(const std::string& relative) const;
    // Writes a file below the folder, making its folders; relative uses "\" or "/".
    std::string WriteFile(const std::string& relative, const std::string& bytes = "") const;
    std::string MakeFolder(const std::string& relative) const;

private:
    std::string path_;
};

// Sets the modification time of the file, or of every file below the folder, named by path text back by
// an hour: files as a library holds them, long settled, whose copies carry their time.
void AgeFiles(const std::string& pathText);

// Gives the file named by path text the modification time of another.
void SetModifiedTimeLike(const std::string& pathText, const std::string& otherPathText);

// The content of a file named by path text; empty when it can't be read.
std::string ReadFileBytes(const std::string& pathText);

// Every file below the folder named by path text, by its path relative to the folder: "/"-separated and
// UTF-8 on every platform, so that names beyond ASCII compare as written.
std::set<std::string> FilesBelow(const std::string& pathText);

}  // namespace kitvane::testing
