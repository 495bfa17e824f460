/*
 * Lists a library from a single walk. WalkLibrary records the entries it visits below the library,
 * with their status, and skips the excluded folder. ListLibrary filters that list for group files
 * and calls EnumerateInstruments, which files each WAV below the instruments folder under an entry
 * named after its folder.
 */
#include "library/enumeration.h"

#include <optional>
#include <utility>

#include "library/folder_walk.h"
#include "naming/instrument_names.h"
#include "platform/file_system.h"
#include "text/name_text.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

bool IsGroupFileName(const std::string& name) {
    // The length test rejects a name that is only ".mxgrp".
    return name.size() > 6 && EndsWith(name, ".mxgrp");
}

// "*artwork*.png" or "*artwork*.jpg", letter case ignored.
bool IsArtworkName(const std::string& name) {
    const std::string lower = LowerCasedAscii(name);
    return lower.find("artwork") != std::string::npos && (EndsWith(lower, ".png") || EndsWith(lower, ".jpg"));
}

// The folder of the library (below its path) that path text names, "" for the library itself.
std::string RelativeFolder(const LibraryModel& library, const std::string& folder) {
    // A path no longer than the library's is the library itself; otherwise the library path and
    // its separator are cut off, so "D:\Lib\Groups" under "D:\Lib" gives "Groups".
    return folder.size() > library.LibraryPath.size() ? folder.substr(library.LibraryPath.size() + 1) : "";
}

}  // namespace

LibraryFiles WalkLibrary(const std::string& libraryPath, const std::string& excludedFolder) {
    // An empty excludedFolder excludes nothing; otherwise its identity is taken once and compared
    // with each folder's.
    const auto excluded = excludedFolder.empty() ? std::nullopt : platform::IdentityOf(excludedFolder);
    std::vector<LibraryFile> entries;
    VisitBelow(libraryPath, [&](const std::string& path, const platform::DirectoryEntry& entry) {
        // The excluded folder is left out of entries, and the callback returns false for it; for
        // other entries it returns true only for a folder.
        if (entry.status.isDirectory && excluded && platform::IdentityOf(path) == excluded)
            return false;
        entries.push_back({path.substr(libraryPath.size() + 1), entry.status});
        return entry.status.isDirectory;
    });
    return LibraryFiles(libraryPath, std::move(entries));
}

void ListLibrary(LibraryModel& library, const std::string& excludedFolder) {
    library.Files = WalkLibrary(library.LibraryPath, excludedFolder);
    library.GroupList = library.Files.Below(RelativeFolder(library, library.GroupsFolder), IsGroupFileName);
    EnumerateInstruments(library);
}

std::vector<std::string> WavFilesBelow(const LibraryFiles& files, const std::string& folder) {
    return files.Below(folder, HasWavExtension);
}

std::vector<std::string> ArtworkFiles(const LibraryFiles& files) {
    std::vector<std::string> found = files.Below("", IsArtworkName);
    // Below gives paths relative to the root, so the root and a separator make them full.
    for (std::string& path : found)
        path.insert(0, files.Root() + "\\");
    return found;
}

void EnumerateInstruments(LibraryModel& library) {
    library.InstrumentsFolder = library.LibraryPath + "\\" + kInstrumentsFolder;
    library.InstrumentList.clear();
    for (const auto& sample : WavFilesBelow(library.Files, kInstrumentsFolder)) {
        // With sample "Keys\Piano Samples\a.wav", folder is "Keys\Piano Samples", category "Keys"
        // and name "Piano".
        const std::string folder = FolderOfPath(sample);
        const std::string category = FolderOfPath(folder);
        const std::string name = TrimBlanks(RemoveAll(FileNameOfPath(folder), "Samples"));
        // Entries merge by name alone, so the same name in a second category keeps the first
        // category.
        AddInstrumentSample(library, name, category, sample);
    }
    std::vector<InstrumentEntry> instruments;
    // Splitting waits until every sample is filed, so each entry is split with its whole sample
    // set.
    for (const InstrumentEntry& entry : library.InstrumentList) {
        for (InstrumentEntry& instrument : SplitIntoInstruments(entry))
            instruments.push_back(std::move(instrument));
    }
    library.InstrumentList = std::move(instruments);
}

void AddInstrumentSample(LibraryModel& library, const std::string& name, const std::string& category,
                         const std::string& samplePath) {
    for (auto& entry : library.InstrumentList) {
        if (entry.Name == name) {
            entry.AddSample(samplePath);
            return;
        }
    }
    InstrumentEntry& entry = library.InstrumentList.emplace_back();
    entry.Name = name;
    entry.Category = category;
    entry.AddSample(samplePath);
}

std::string InstrumentRowText(const InstrumentEntry& entry) {
    // For example "Keys - Piano [12 wavs]".
    return entry.Category + " - " + entry.Name + " [" + std::to_string(entry.SampleCount()) + " wavs]";
}

}  // namespace kitvane
