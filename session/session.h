#pragma once
// Everything one window (or one command) works on: the library model, the options, which folder was
// loaded last, and what the last run made. Front ends own a Session and lend it to the core.
#include <string>
#include <vector>

#include "session/conversion_options.h"
#include "session/library_model.h"
#include "session/run_summary.h"

namespace kitvane {

struct Session {
    LibraryModel library;
    ConversionOptions options;
    // The folder the lists show: the last one loaded (dropped, browsed or typed), and whether its groups
    // were found. The library path field may hold another text until that is loaded.
    struct LoadedLibrary {
        std::string Path;
        bool Found = false;
    };
    LoadedLibrary Loaded;
    // The libraries loaded together by a drop of several or of a folder that holds them, Loaded being the
    // one selected; empty while one library is loaded.
    std::vector<std::string> Collection;
    RunSummary LastRun;  // emptied as each run starts
    // A run compares every file it would keep, trusting nothing the rerun index of its output vouches for.
    bool FullCheck = false;
    std::string TemplateFolder;  // where the program templates lie: the executable's folder by default
};

}  // namespace kitvane
