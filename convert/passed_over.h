#pragma once
// What a run passed over: samples that a program or a copied folder should hold but could not be found,
// lay outside the library or could not be copied, and velocity layers beyond the four a keygroup plays. The run lists them at its end, so that a producer
// learns which kit lost a pad.
#include <string>
#include <vector>

namespace kitvane {

enum class PassedOverReason { NotFound, OutsideLibrary, NotCopied, NotPlaced };

// One sample passed over: the program (or folder) that names it, and the reference as the group file
// or the library's folder gives it.
struct PassedOverSample {
    std::string program;
    std::string reference;
    PassedOverReason reason = PassedOverReason::NotFound;
};

using PassedOverList = std::vector<PassedOverSample>;

// "<program>: <reference> not found" (or "outside the library", "not copied", or "left out: a keygroup
// plays four velocity layers").
std::string PassedOverLine(const PassedOverSample& sample);

}  // namespace kitvane
