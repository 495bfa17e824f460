#pragma once
// The group file reader: a group file is treated as plain bytes, and every embedded sample path stored
// as text (printable ASCII and well-formed UTF-8) becomes one sample reference, in file order: a path
// relative to the library with forward slashes, as the group file stores it.
#include <string>
#include <string_view>
#include <vector>

namespace kitvane {

// True when the group file is the kit whose sample names need the hi-hat corrections: the path is longer
// than 40 characters and ends in exactly "Abbey Road 60s Early Direct Kit.mxgrp".
bool IsCorrectedKitGroup(const std::string& groupFilePath);

// Appends the sample references of the group file to references (which is not cleared). A file that can't be
// read, or is empty, adds nothing. libraryFolder is where the kit's corrected samples are copied.
void ReadGroupFile(const std::string& groupFilePath, const std::string& libraryFolder,
                   std::vector<std::string>& references);

// The scan behind ReadGroupFile, over bytes in memory: any content, of any size, is safe to pass.
void ReadGroupBytes(std::string_view bytes, bool kitFlag, const std::string& libraryFolder,
                    std::vector<std::string>& references);

}  // namespace kitvane
