// Any bytes as a rerun index file: what is read is written back to the same entries, no entry's output
// leaves the output root (an index is trusted to keep files and to remove them), and a sample copy's
// frame count is one a program can hold.
#include "convert/rerun_index.h"
#include "fuzz/fuzz_support.h"
#include "text/path_operations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kitvane;
    const auto entries = ParseIndex(fuzzing::BytesOf(data, size));
    if (!entries)
        return 0;
    for (const IndexEntry& entry : *entries) {
        fuzzing::Require(!entry.output.empty() && StaysInsideLibrary(entry.output));
        fuzzing::Require(entry.kind != OutputKind::SampleCopy || entry.measure <= 0xFFFF'FFFFu);
    }
    fuzzing::Require(ParseIndex(FormatIndex(*entries)) == entries);
    return 0;
}
