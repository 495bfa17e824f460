#include "convert/passed_over.h"

namespace kitvane {

std::string PassedOverLine(const PassedOverSample& sample) {
    const char* reason = "not found";
    if (sample.reason == PassedOverReason::OutsideLibrary)
        reason = "outside the library";
    else if (sample.reason == PassedOverReason::NotCopied)
        reason = "not copied";
    else if (sample.reason == PassedOverReason::NotPlaced)
        reason = "left out: a keygroup plays four velocity layers";
    return sample.program + ": " + sample.reference + " " + reason;
}

}  // namespace kitvane
