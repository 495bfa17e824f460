#include "convert/passed_over.h"

namespace kitvane {

std::string PassedOverLine(const PassedOverSample& sample) {
    const char* reason = "not found";
    if (sample.reason == PassedOverReason::OutsideLibrary)
        reason = "outside the library";
    else if (sample.reason == PassedOverReason::NotCopied)
        reason = "not copied";
    return sample.program + ": " + sample.reference + " " + reason;
}

}  // namespace kitvane
