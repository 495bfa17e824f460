#pragma once
// The developer commands behind the window's hidden buttons: each reads or writes one file that the
// developer picks, the way a conversion would, and shows nothing; a debugger or a trace shows the rest.
#include <string>

#include "events/settings_profile.h"
#include "session/session.h"

namespace kitvane {

enum class DeveloperCommand {
    LoadWav,    // reads a WAV file's header
    LoadGroup,  // reads a group file against the loaded library
    RiffTest,   // writes a copy of a WAV file beside it, "_out.wav" added, tagged 20 BPM
};

// The kind of file a command picks: "Wav File" and "*.wav", for example.
struct DeveloperFileFilter {
    const char* description;
    const char* pattern;
};
DeveloperFileFilter FileFilterOf(DeveloperCommand command);

// The folder a command's file picker opens at: the profile's "Document" "Path" value, as path text.
std::string DeveloperFolder(const SettingsProfile& profile);

// Runs the command on the picked file (path text).
void RunDeveloperCommand(DeveloperCommand command, const Session& session, const std::string& file);

}  // namespace kitvane
