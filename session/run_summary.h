#pragma once
// What one run made, for the window to say at its end.
#include <string>

namespace kitvane {

struct RunSummary {
    std::string OutputRoot;  // where the run wrote, as path text
    int Kits = 0;            // drum programs written
    int Instruments = 0;     // keygroup programs written
    int Loops = 0;           // loops in place below Loops\, copied now or by an earlier run
    int OneShotKits = 0;     // drum programs made of one-shot samples
    int Libraries = 0;       // in a run over a collection, the libraries converted; 0 for one library
};

// "44 kits, 20 instruments, 403 loops, 14 one-shot kits": the counts that are not zero, each with its
// noun in the singular or the plural; "Nothing was made" when all are zero. A collection of several
// libraries adds " in 3 libraries".
std::string RunSummaryText(const RunSummary& summary);

}  // namespace kitvane
