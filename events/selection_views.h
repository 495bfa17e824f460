#pragma once
// The inspection views: what the waves list and the status line show for the selected group or
// instrument, and for the selected pad or keygroup. Nothing here writes files or reports failures.
#include <optional>
#include <string>
#include <vector>

#include "groups/pad_assembly.h"
#include "session/session.h"

namespace kitvane {

// What the waves list and the status line show after a selection; no status leaves the line as it is.
struct SelectionShown {
    std::vector<std::string> wavesRows;
    std::optional<std::string> status;
};

// The main list's row mainRow was selected (-1: none) among mainRows: the selected group's pads, or the
// selected instrument's keygroups (ordering it first), summed up in the status line. No selection shows
// nothing but the emptied waves list; a row beyond the library's lists gives an empty status line.
SelectionShown OnGroupSelected(Session& session, const std::vector<std::string>& mainRows, int mainRow);

// The waves list's row wavesRow was selected: the selected pad's or keygroup's details for the status
// line, empty when the row lies beyond the pads or keygroups. None without both selections.
std::optional<std::string> OnWaveSelected(Session& session, const std::vector<std::string>& mainRows,
                                          int mainRow, int wavesRow);

// The sample file that the selected waves-list row stands for, to be played: the selected pad's first
// layer or the selected keygroup's sample, as path text. None without both selections, for a row beyond
// the pads or keygroups, and for a reference that would leave the library.
std::optional<std::string> SelectedSamplePath(Session& session, const std::vector<std::string>& mainRows,
                                              int mainRow, int wavesRow);

// How one pad of a program is shown: its waves-list row (the reference itself for a single layer, else
// the velocity markers of its four slots and its masked file name) and its status text when selected
// (each layer's marker with its velocities; for a layer on a pad of its own, whose layer it is).
std::string PadRowText(const Pad& pad);
std::string PadStatusText(const Pad& pad);

}  // namespace kitvane
