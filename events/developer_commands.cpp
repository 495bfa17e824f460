/*
 * Each developer command picks a file filter and runs one reader or writer on the chosen file.
 * What it reads is thrown away: the parser and the references go out of scope unused.
 */
#include "events/developer_commands.h"

#include "groups/group_reader.h"
#include "riff/riff_editor.h"
#include "riff/wave_parser.h"

namespace kitvane {

DeveloperFileFilter FileFilterOf(DeveloperCommand command) {
    if (command == DeveloperCommand::LoadGroup)
        return {"mxgrp File", "*.mxgrp"};
    // Every command other than LoadGroup, RiffTest included, asks for a WAV file.
    return {"Wav File", "*.wav"};
}

std::string DeveloperFolder(const SettingsProfile& profile) {
    return profile.GetString("Document", "Path", "");
}

void RunDeveloperCommand(DeveloperCommand command, const Session& session, const std::string& file) {
    switch (command) {
        case DeveloperCommand::LoadWav: {
            CWaveParser parser;
            parser.Parse(file);
            break;
        }
        case DeveloperCommand::LoadGroup: {
            std::vector<std::string> references;
            ReadGroupFile(file, session.library.LibraryPath, references);
            break;
        }
        case DeveloperCommand::RiffTest:
            // The output name is the whole input path with "_out.wav" added, so "a.wav" gives
            // "a.wav_out.wav".
            WriteWithTempo(file, file + "_out.wav", 20);
            break;
    }
}

}  // namespace kitvane
