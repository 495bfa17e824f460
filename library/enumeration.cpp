#include "library/enumeration.h"

#include <optional>
#include <utility>

#include "library/library_loader.h"
#include "naming/instrument_names.h"
#include "platform/file_system.h"
#include "text/name_text.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

using NameTest = bool (*)(const std::string& name);

bool IsGroupFileName(const std::string& name) {
    return name.size() > 6 && EndsWith(name, ".mxgrp");
}

// "*artwork*.png" or "*artwork*.jpg", letter case ignored.
bool IsArtworkName(const std::string& name) {
    const std::string lower = LowerCasedAscii(name);
    return lower.find("artwork") != std::string::npos && (EndsWith(lower, ".png") || EndsWith(lower, ".jpg"));
}

// One recursive search: which files it takes, and the folders it must not enter. ancestors holds the
// folders the search is inside, so that a link back into one of them is passed over instead of searched
// forever.
struct Search {
    NameTest takes;
    std::optional<platform::FolderIdentity> excluded;
    std::vector<platform::FolderIdentity> ancestors;
};

void FindFiles(const std::string& root, const std::string& prefix, Search& search,
               std::vector<std::string>& target) {
    const std::string relativeFolder = prefix.empty() ? std::string() : prefix + "\\";
    const std::string folder = root + "\\" + relativeFolder;
    const auto identity = platform::IdentityOf(folder);
    if (identity) {
        if (identity == search.excluded)
            return;
        for (const auto& ancestor : search.ancestors) {
            if (ancestor == *identity)
                return;
        }
        search.ancestors.push_back(*identity);
    }
    for (const auto& entry : platform::ListDirectory(folder)) {
        if (entry.isDirectory) {
            FindFiles(root, relativeFolder + entry.name, search, target);
        } else if (search.takes(entry.name)) {
            target.push_back(relativeFolder + entry.name);
        }
    }
    if (identity)
        search.ancestors.pop_back();
}

void FindFiles(const std::string& root, const std::string& prefix, NameTest takes,
               const std::string& excludedFolder, std::vector<std::string>& target) {
    Search search{takes, excludedFolder.empty() ? std::nullopt : platform::IdentityOf(excludedFolder), {}};
    FindFiles(root, prefix, search, target);
}

}  // namespace

void FindGroupFiles(const std::string& root, const std::string& prefix, std::vector<std::string>& target,
                    const std::string& excludedFolder) {
    FindFiles(root, prefix, IsGroupFileName, excludedFolder, target);
}

void FindWavFiles(std::vector<std::string>& target, const std::string& root, const std::string& prefix,
                  const std::string& excludedFolder) {
    FindFiles(root, prefix, HasWavExtension, excludedFolder, target);
}

std::vector<std::string> FindArtworkFiles(const std::string& root) {
    std::vector<std::string> found;
    FindFiles(root, "", IsArtworkName, "", found);
    for (std::string& path : found)
        path.insert(0, root + "\\");
    return found;
}

void EnumerateInstruments(LibraryModel& library) {
    library.InstrumentsFolder = library.LibraryPath + "\\Samples\\Instruments";
    library.InstrumentList.clear();
    if (!platform::PathExists(library.InstrumentsFolder))
        return;
    std::vector<std::string> samples;
    FindWavFiles(samples, library.InstrumentsFolder, "", SearchedOutputRoot(library));
    for (const auto& sample : samples) {
        const std::string folder = FolderOfPath(sample);
        const std::string category = FolderOfPath(folder);
        const std::string name = TrimBlanks(RemoveAll(FileNameOfPath(folder), "Samples"));
        AddInstrumentSample(library, name, category, sample);
    }
    std::vector<InstrumentEntry> instruments;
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
    return entry.Category + " - " + entry.Name + " [" + std::to_string(entry.SampleCount()) + " wavs]";
}

}  // namespace kitvane
