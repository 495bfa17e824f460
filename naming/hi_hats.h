#pragma once
// Hi-hats in a drum kit: the pads whose first sample is a hi-hat share a mute group, so that a closed hat
// cuts off a ringing open one, as MPC kits do.
#include <string>
#include <vector>

namespace kitvane {

// The mute group that every hi-hat pad of a kit shares.
inline constexpr int kHiHatMuteGroup = 1;

// Whether the sample that reference names ("/" or "\" separated) is a hi-hat, letter case ignored: it
// lies in a folder named "HiHat", "Hi Hat", "Hi-Hat" (or their plurals), or its file name begins with
// "ClosedHH", "OpenHH" or "PedalHH", or holds "hihat" or "hat" as a word (not inside a longer word:
// "Hat 01" and "Open-Hat" are hats, "Chat" and "Hats" are not).
bool IsHiHatSample(const std::string& reference);

// The mute group of each pad, given the reference of each pad's first sample: kHiHatMuteGroup for every
// hi-hat pad when the kit has two or more of them, otherwise 0.
std::vector<int> HiHatMuteGroups(const std::vector<std::string>& firstSamples);

}  // namespace kitvane
