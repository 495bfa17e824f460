#pragma once
// Finding what a library holds: group files below the group folder, WAV samples below a folder, and
// the instruments they form.
#include <string>
#include <vector>

#include "session/session.h"

namespace kitvane {

// The folders of a library's samples that are not kits, relative to the library folder.
inline constexpr const char* kLoopsFolder = "Samples\\Loops";
inline constexpr const char* kInstrumentsFolder = "Samples\\Instruments";
inline constexpr const char* kOneShotsFolder = "Samples\\One Shots";

// Walks the library folder once, for its files with their status, never entering excludedFolder (the
// run's output root, "" for none), so that a conversion written inside the library is never read back.
LibraryFiles WalkLibrary(const std::string& libraryPath, const std::string& excludedFolder);
// Lists the library by one walk (WalkLibrary): Files, the group files of GroupList (the ".mxgrp" files,
// extension as written, below the group folder) and InstrumentList.
void ListLibrary(LibraryModel& library, const std::string& excludedFolder);

// The WAV files below a folder of the library (path text relative to the library; extension in any
// letter case), as paths relative to that folder.
std::vector<std::string> WavFilesBelow(const LibraryFiles& files, const std::string& folder);
// The library's cover art: "*artwork*.png" and "*artwork*.jpg" in any letter case, at any depth; full
// paths.
std::vector<std::string> ArtworkFiles(const LibraryFiles& files);

// Rebuilds InstrumentList from the WAV files of Files below "Samples\Instruments": one entry per folder
// name, split into one entry per instrument where a folder holds several on shared notes.
void EnumerateInstruments(LibraryModel& library);
// Files one sample under the first entry of that name, or under a new entry at the end.
void AddInstrumentSample(LibraryModel& library, const std::string& name, const std::string& category,
                         const std::string& samplePath);

// The main list's row for an instrument: "Category - Name [n wavs]".
std::string InstrumentRowText(const InstrumentEntry& entry);
}  // namespace kitvane
