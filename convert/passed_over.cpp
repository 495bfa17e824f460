/*
 * Turns the run's account into text. Each sample becomes one line, and the list is split into two
 * headed parts by whether the sample was passed over or only moved to a pad of its own.
 */
#include "convert/passed_over.h"

#include <utility>

namespace kitvane {
namespace {

const char* CauseText(PassedOverReason reason) {
    switch (reason) {
        case PassedOverReason::NotFound:
            return "not found";
        case PassedOverReason::OutsideLibrary:
            return "outside the library";
        case PassedOverReason::NotCopied:
            return "not copied";
        case PassedOverReason::NoFreePad:
            return "left out: no free pad";
        case PassedOverReason::KeygroupPlaysFour:
            return "left out: a keygroup plays four layers";
        case PassedOverReason::OnPadOfItsOwn:
            // No cause text here: PassedOverLine writes a pad number for this reason instead.
            break;
    }
    return "";
}

void AppendPart(std::vector<AccountPart>& parts, const PassedOverList& account, const char* heading,
                bool passedOver) {
    AccountPart part{heading, {}};
    for (const PassedOverSample& sample : account) {
        // The whole list is scanned once for each part, so samples keep their account order within
        // it.
        if (IsPassedOver(sample) == passedOver)
            part.lines.push_back(PassedOverLine(sample));
    }
    // A part with no lines is left out, heading and all.
    if (!part.lines.empty())
        parts.push_back(std::move(part));
}

}  // namespace

bool IsPassedOver(const PassedOverSample& sample) {
    return sample.reason != PassedOverReason::OnPadOfItsOwn;
}

std::string PassedOverLine(const PassedOverSample& sample) {
    const std::string start = sample.program + ": " + sample.reference;
    if (!IsPassedOver(sample))
        return start + " on pad " + std::to_string(sample.pad);
    return start + " " + CauseText(sample.reason);
}

std::vector<AccountPart> AccountParts(const PassedOverList& account) {
    std::vector<AccountPart> parts;
    AppendPart(parts, account, kOwnPadsHeading, false);
    AppendPart(parts, account, kPassedOverHeading, true);
    return parts;
}

}  // namespace kitvane
