#pragma once
// Playing the sample of a waves-list row, written once for both windows: the sample is decoded here and
// handed to the window's sound output, and what the status line says when it does not play is decided
// here. Each window supplies its output and decides on which thread this runs.
#include <functional>
#include <optional>
#include <string>

#include "riff/playable_sound.h"

namespace kitvane {

inline constexpr const char* kCantPlaySampleText = "Can't play this sample";
inline constexpr const char* kNoSoundOutputText = "No sound output";

// Plays a decoded sound on a window's output: false when there is no output to play it on.
using SoundOutput = std::function<bool(const PlayableSound& sound)>;

// Decodes the WAV file at path (path text) and plays it on output. None when it played; otherwise the
// status text that says why not.
std::optional<std::string> PlaySampleFile(const std::string& path, const SoundOutput& output);

}  // namespace kitvane
