#include "library/enumeration.h"

#include "platform/file_system.h"
#include "text/name_text.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

using NameTest = bool (*)(const std::string& name);

bool IsGroupFileName(const std::string& name) {
    return name.size() > 6 && EndsWith(name, ".mxgrp");
}

bool IsWavFileName(const std::string& name) {
    return name.size() > 4 && EndsWith(name, ".wav");
}

// "*artwork*.png" or "*artwork*.jpg", letter case ignored.
bool IsArtworkName(const std::string& name) {
    const std::string lower = LowerCasedAscii(name);
    return lower.find("artwork") != std::string::npos && (EndsWith(lower, ".png") || EndsWith(lower, ".jpg"));
}

// The recursive search behind the Find functions: the files whose names pass takes. ancestors holds the
// folders the search is inside, so that a link back into one of them is passed over instead of searched
// forever.
void FindFiles(const std::string& root, const std::string& prefix, NameTest takes,
               std::vector<std::string>& target, std::vector<platform::FolderIdentity>& ancestors) {
    const std::string relativeFolder = prefix.empty() ? std::string() : prefix + "\\";
    const std::string folder = root + "\\" + relativeFolder;
    const auto identity = platform::IdentityOf(folder);
    if (identity) {
        for (const auto& ancestor : ancestors) {
            if (ancestor == *identity)
                return;
        }
        ancestors.push_back(*identity);
    }
    for (const auto& entry : platform::ListDirectory(folder)) {
        if (entry.isDirectory) {
            FindFiles(root, relativeFolder + entry.name, takes, target, ancestors);
        } else if (takes(entry.name)) {
            target.push_back(relativeFolder + entry.name);
        }
    }
    if (identity)
        ancestors.pop_back();
}

void FindFiles(const std::string& root, const std::string& prefix, NameTest takes,
               std::vector<std::string>& target) {
    std::vector<platform::FolderIdentity> ancestors;
    FindFiles(root, prefix, takes, target, ancestors);
}

}  // namespace

void FindGroupFiles(const std::string& root, const std::string& prefix, std::vector<std::string>& target) {
    FindFiles(root, prefix, IsGroupFileName, target);
}

void FindWavFiles(std::vector<std::string>& target, const std::string& root, const std::string& prefix) {
    FindFiles(root, prefix, IsWavFileName, target);
}

std::vector<std::string> FindArtworkFiles(const std::string& root) {
    std::vector<std::string> found;
    FindFiles(root, "", IsArtworkName, found);
    for (std::string& path : found)
        path.insert(0, root + "\\");
    return found;
}

void EnumerateInstruments(LibraryModel& library, WindowServices& ui) {
    library.InstrumentsFolder = library.LibraryPath + "\\Samples\\Instruments";
    library.InstrumentList.clear();
    if (!platform::PathExists(library.InstrumentsFolder))
        return;
    WaitCursor wait(ui);
    std::vector<std::string> samples;
    FindWavFiles(samples, library.InstrumentsFolder, "");
    for (const auto& sample : samples) {
        const std::string folder = FolderOfPath(sample);
        const std::string category = FolderOfPath(folder);
        const std::string name = TrimBlanks(RemoveAll(FileNameOfPath(folder), "Samples"));
        AddInstrumentSample(library, name, category, sample);
    }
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
