#pragma once
// One instrument block of a program: a pad of a drum program or a keygroup of a keygroup program, made
// from the block template (drumloop.xpm, keyloop.xpm) with its four velocity layers filled in.
#include <array>
#include <string>
#include <string_view>

#include "text/substitution.h"

namespace kitvane {

inline constexpr int kBlockLayers = 4;

// One velocity layer: the sample it plays ("" for none), its length and the velocities it answers.
struct BlockLayer {
    std::string sampleName;
    std::string frameCount = "0";
    int velocityStart = 0;
    int velocityEnd = 127;
    int rootNote = 0;  // keygroups only
};

struct InstrumentBlock {
    int number = 1;
    std::array<BlockLayer, kBlockLayers> layers;
    std::string volume;
    // The pads that share a mute group (1 to 32) cut each other off; 0 for none. A block template
    // without its placeholder keeps the value it holds.
    int muteGroup = 0;
    // Keygroups only: the keys the block plays and the release of its notes.
    int lowNote = 0;
    int highNote = 127;
    std::string release;
};

// Which block template: a drum pad (drumloop.xpm) or a keygroup (keyloop.xpm). Each fills only its own
// placeholders; the key range, root notes and release are a keygroup's, and written into a drum block
// they stay as they are, so a template made by hand keeps text that merely looks like them.
enum class BlockKind { DrumPad, Keygroup };

// The block template, read once for its placeholders, that appends one block after another to a
// program: every placeholder of its kind filled from the block, text values XML-escaped. A template
// without some placeholder simply leaves that value out.
class InstrumentBlockFiller {
public:
    InstrumentBlockFiller(std::string_view blockTemplate, BlockKind kind);
    void Append(std::string& out, const InstrumentBlock& block) const;
    BlockKind Kind() const { return kind_; }

private:
    BlockKind kind_;
    FillableText template_;
};

}  // namespace kitvane
