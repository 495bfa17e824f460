// Any bytes as a rerun index file: what is read is written back to the same entries, and no entry's
// output leaves the output root (an index is trusted to keep files and to remove them).
#include "convert/rerun_index.h"
#include "fuzz/fuzz_support.h"
#include "text/path_operations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kitvane;
    const auto entries = ParseIndex(fuzzing::BytesOf(data, size));
    if (!entries)
        return 0;
    for (const IndexEntry& entry : *entries)
        fuzzing::Require(!entry.output.empty() && StaysInsideLibrary(entry.output));
    fuzzing::Require(ParseIndex(FormatIndex(*entries)) == entries);
    return 0;
}
