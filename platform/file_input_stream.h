#pragma once
// What the platforms' file streams keep alike: the position that the next read starts at, and whether a
// read came short at the end.
#include <cstdint>
#include <limits>

#include "platform/byte_stream.h"

namespace kitvane::platform {

class FileInputStream : public InputStream {
public:
    // A position fails beyond the largest signed 64-bit offset, the most that a file offset holds.
    bool Seek(std::uint64_t position) final {
        if (position > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ||
            !MoveTo(position)) {
            return false;
        }
        position_ = position;
        atEnd_ = false;
        return true;
    }
    std::uint64_t Tell() const final { return position_; }
    bool AtEnd() const final { return atEnd_; }

protected:
    // Moves the system's own offset to the position, where the platform's reads go from it.
    virtual bool MoveTo(std::uint64_t position) = 0;

    std::uint64_t position_ = 0;
    bool atEnd_ = false;
};

}  // namespace kitvane::platform
