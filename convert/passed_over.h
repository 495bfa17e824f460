#pragma once
// The run's account, listed at its end so that a producer learns which kit lost a pad: the samples it
// passed over (that a program or a copied folder should hold but could not be found, lay outside the
// library, could not be copied, found no free pad, or lay beyond the four layers a keygroup plays), and
// the velocity layers it put on pads of their own.
#include <string>
#include <vector>

namespace kitvane {

// Why a sample is in the account. Every reason but OnPadOfItsOwn passes the sample over.
enum class PassedOverReason { NotFound, OutsideLibrary, NotCopied, NoFreePad, KeygroupPlaysFour, OnPadOfItsOwn };

// One sample of the account: the program (or folder) that names it, the reference as the group file or
// the library's folder gives it, and for a layer on a pad of its own, that pad's number.
struct PassedOverSample {
    std::string program;
    std::string reference;
    PassedOverReason reason = PassedOverReason::NotFound;
    int pad = 0;
};

using PassedOverList = std::vector<PassedOverSample>;

// The headings of the account's two parts: the layers on pads of their own, then what was passed over.
inline constexpr const char* kOwnPadsHeading = "****Layers on pads of their own****";
inline constexpr const char* kPassedOverHeading = "****Not converted****";

bool IsPassedOver(const PassedOverSample& sample);

// "<program>: <reference> on pad <n>" for a layer on a pad of its own; otherwise "<program>: <reference>
// <cause>", the cause one of "not found", "outside the library", "not copied", "left out: no free pad"
// and "left out: a keygroup plays four layers".
std::string PassedOverLine(const PassedOverSample& sample);

// One part of the account as a run lists it: its heading, then a line for each of its samples.
struct AccountPart {
    const char* heading;
    std::vector<std::string> lines;
};

// The account's parts that hold samples, in the order a run lists them: the layers on pads of their own
// (kOwnPadsHeading), then the samples passed over (kPassedOverHeading).
std::vector<AccountPart> AccountParts(const PassedOverList& account);

}  // namespace kitvane
