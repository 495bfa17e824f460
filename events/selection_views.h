#pragma once
// The inspection views: what the waves list and the status line show for the selected group or
// instrument, and for the selected pad or keygroup. Nothing here writes files or reports failures.
#include <optional>
#include <string>

#include "groups/pad_assembly.h"
#include "session/session.h"
#include "session/window_services.h"

namespace kitvane {

// The main list's selection changed: lists the selected group's pads, or the selected instrument's
// keygroups (ordering it first), and sums it up in the status line. No selection changes nothing but
// the emptied waves list; a row beyond the library's lists gives an empty status line.
void OnGroupSelected(Session& session, WindowServices& ui);

// The waves list's selection changed: shows the selected pad's or keygroup's details in the status
// line, empty when the row lies beyond the pads or keygroups. Without both selections nothing happens.
void OnWaveSelected(Session& session, WindowServices& ui);

// The sample file that the selected waves-list row stands for, to be played: the selected pad's first
// layer or the selected keygroup's sample, as path text. None without both selections, for a row beyond
// the pads or keygroups, and for a reference that would leave the library.
std::optional<std::string> SelectedSamplePath(Session& session, WindowServices& ui);

// How one pad of a program is shown: its waves-list row (the reference itself for a single layer, else
// the velocity markers of its four slots and its masked file name) and its status text when selected
// (each layer's marker with its velocities; for a layer on a pad of its own, whose layer it is).
std::string PadRowText(const Pad& pad);
std::string PadStatusText(const Pad& pad);

}  // namespace kitvane
