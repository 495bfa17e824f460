/*
 * Decides whether a sample is a hi-hat, checking its folder names first and then its file name. It
 * gives the hi-hat pads of a kit one shared mute group. HiHatMuteGroups applies IsHiHatSample to
 * each pad's first sample and keeps the groups only when at least two pads match.
 */
#include "naming/hi_hats.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "text/name_text.h"

namespace kitvane {
namespace {

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The folder's name without blanks, hyphens and underscores: "Hi Hat" and "Hi-Hat" read as "hihat".
bool IsHiHatFolder(std::string_view folder) {
    std::string squeezed;
    for (char c : folder) {
        if (c != ' ' && c != '-' && c != '_')
            squeezed.push_back(c);
    }
    squeezed = LowerCasedAscii(squeezed);
    return squeezed == "hihat" || squeezed == "hihats";
}

// Whether word occurs in name with no letter right before or after it.
bool HoldsWord(const std::string& name, std::string_view word) {
    // Every occurrence is tried, not only the first, so "chat hat" still matches at its second
    // "hat".
    for (auto at = name.find(word); at != std::string::npos; at = name.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !IsLetter(name[at - 1])) && (end == name.size() || !IsLetter(name[end])))
            return true;
    }
    return false;
}

bool IsHiHatName(const std::string& fileName) {
    // On a name without a dot, rfind gives npos and substr keeps the whole name before
    // lower-casing.
    const std::string name = LowerCasedAscii(fileName.substr(0, fileName.rfind('.')));
    for (std::string_view prefix : {"closedhh", "openhh", "pedalhh"}) {
        if (name.starts_with(prefix))
            return true;
    }
    return HoldsWord(name, "hihat") || HoldsWord(name, "hat");
}

}  // namespace

bool IsHiHatSample(const std::string& reference) {
    std::size_t start = 0;
    // Only text that ends at a separator is tested as a folder; the last component is the file
    // name. For example, "Kit/Hi-Hat/01.wav" matches at its folder "Hi-Hat".
    for (std::size_t end = reference.find_first_of("/\\"); end != std::string::npos;
         start = end + 1, end = reference.find_first_of("/\\", start)) {
        if (IsHiHatFolder(std::string_view(reference).substr(start, end - start)))
            return true;
    }
    return IsHiHatName(reference.substr(start));
}

std::vector<int> HiHatMuteGroups(const std::vector<std::string>& firstSamples) {
    std::vector<int> groups;
    groups.reserve(firstSamples.size());
    for (const std::string& sample : firstSamples)
        groups.push_back(IsHiHatSample(sample) ? kHiHatMuteGroup : 0);
    // With fewer than two hi-hat pads, every entry is reset to 0, so a lone hi-hat gets no mute
    // group.
    if (std::count(groups.begin(), groups.end(), kHiHatMuteGroup) < 2)
        std::fill(groups.begin(), groups.end(), 0);
    return groups;
}

}  // namespace kitvane
