#include "events/selection_views.h"

#include <cstddef>
#include <string>
#include <vector>

#include "convert/program_template.h"
#include "convert/sample_copy.h"
#include "groups/group_reader.h"
#include "groups/pad_assembly.h"
#include "naming/instrument_ordering.h"
#include "naming/note_names.h"
#include "text/name_text.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

constexpr const char* kNoWaves = "There are no Waves. Kit is with Maschine internal sounds.";

bool ShowsInstruments(const Session& session) {
    return session.library.ShowInstruments == 1;
}

// The pads of the group file that a main-list row names, as its program has them; none when it can't be
// read.
std::vector<Pad> PadsOfRow(const LibraryModel& library, const std::string& rowText) {
    std::vector<std::string> references;
    ReadGroupFile(library.GroupsFolder + "\\" + rowText, library.LibraryPath, references);
    return AssemblePads(references).pads;
}

// A group file that holds no sample references uses the host's internal sounds only.
bool HasOnlyInternalSounds(const std::string& rowText, const std::vector<Pad>& pads) {
    return pads.empty() && EndsWith(rowText, ".mxgrp");
}

// The velocity markers of a pad's four slots, joined by ","; a slot it does not use gives nothing.
std::string MarkersOf(const Pad& pad) {
    std::string markers;
    for (std::size_t slot = 0; slot < kLayersPerInstrument; ++slot) {
        if (slot > 0)
            markers += ",";
        if (slot < pad.layers.size())
            markers += VelocityMarker(pad.layers[slot].reference);
    }
    return markers;
}

// Each layer's marker with the velocities it plays: "24 (0-24), 65 (25-65)".
std::string MarkersWithVelocities(const Pad& pad) {
    std::string text;
    for (const PadLayer& layer : pad.layers) {
        text += (text.empty() ? "" : ", ") + VelocityMarker(layer.reference) + " (" +
                std::to_string(layer.velocities.start) + "-" + std::to_string(layer.velocities.end) + ")";
    }
    return text;
}

// The text with the pad's velocity marker hidden: every "V" + the marker of its first layer becomes
// "V[..]"; with no marker, every "V" does.
std::string VelocityMasked(std::string text, const Pad& pad) {
    ReplaceAll(text, "V" + VelocityMarker(pad.layers.front().reference), "V[..]");
    return text;
}

std::string NoteName(unsigned note) {
    return NoteNameFromNumber(static_cast<int>(note));
}

// A keygroup's row: its file name and notes, behind the number of layers its program plays when it has
// more than one.
std::string KeygroupRow(const InstrumentEntry& entry, std::size_t k) {
    const std::size_t layers = LayersOfKeygroup(entry, k).played.size();
    const std::string details = "  (#" + std::to_string(entry.RootNotes[k]) +
                                ", Range: " + NoteName(entry.LowNotes[k]) + " - " +
                                NoteName(entry.HighNotes[k]) + ")";
    const std::string row = FileNameOfPath(entry.SamplePaths[k]) + details;
    return layers == 1 ? row : "VEL [" + std::to_string(layers) + "] " + row;
}

// A keygroup's status: its path and notes, and for a layered one the number of layers it plays and the
// velocities of each.
std::string KeygroupStatus(const InstrumentEntry& entry, std::size_t k) {
    const KeygroupLayers layers = LayersOfKeygroup(entry, k);
    const std::string details =
        " [Root: " + NoteName(entry.RootNotes[k]) + " (#" + std::to_string(entry.RootNotes[k]) +
        "), Range: " + NoteName(entry.LowNotes[k]) + " - " + NoteName(entry.HighNotes[k]) + "]";
    const std::string status = entry.SamplePaths[k] + details;
    if (layers.played.size() == 1)
        return status;
    std::string velocities;
    for (const VelocityRange& range : layers.velocities) {
        velocities += (velocities.empty() ? " Velocities: " : ", ") + std::to_string(range.start) + "-" +
                      std::to_string(range.end);
    }
    return "[" + std::to_string(layers.played.size()) + " layers] " + status + velocities;
}

// The instrument at a main-list row, or none when the row lies beyond the list or holds no samples.
InstrumentEntry* InstrumentAt(LibraryModel& library, int row) {
    if (static_cast<std::size_t>(row) >= library.InstrumentList.size())
        return nullptr;
    InstrumentEntry& entry = library.InstrumentList[static_cast<std::size_t>(row)];
    return entry.SampleCount() == 0 ? nullptr : &entry;
}

// The row's text, empty beyond the list.
std::string RowText(const std::vector<std::string>& rows, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : "";
}

std::string ListGroup(const LibraryModel& library, const std::string& rowText, int row,
                      std::vector<std::string>& wavesRows) {
    const std::vector<Pad> pads = PadsOfRow(library, rowText);
    for (const Pad& pad : pads)
        wavesRows.push_back(PadRowText(pad));
    if (HasOnlyInternalSounds(rowText, pads))
        wavesRows.push_back(kNoWaves);
    const auto index = static_cast<std::size_t>(row);
    return index < library.GroupList.size() ? library.GroupsFolder + "\\" + library.GroupList[index] : "";
}

std::string ListInstrument(LibraryModel& library, int row, std::vector<std::string>& wavesRows) {
    const InstrumentEntry* entry = InstrumentAt(library, row);
    if (entry == nullptr)
        return {};
    OrderInstrumentSamples(library.InstrumentList, row);  // in place: entry now holds the keygroups
    for (std::size_t k = 0; k < entry->SampleCount(); ++k)
        wavesRows.push_back(KeygroupRow(*entry, k));
    return entry->Category + "/" + entry->Name + "/" + " [" + std::to_string(entry->SampleCount()) + " wavs]";
}

std::string PadStatus(const LibraryModel& library, const std::string& rowText, int wavesRow) {
    const std::vector<Pad> pads = PadsOfRow(library, rowText);
    if (HasOnlyInternalSounds(rowText, pads))
        return kNoWaves;
    const auto pad = static_cast<std::size_t>(wavesRow);
    return pad < pads.size() ? PadStatusText(pads[pad]) : "";
}

}  // namespace

std::string PadRowText(const Pad& pad) {
    const std::string& first = pad.layers.front().reference;
    if (pad.layers.size() == 1)
        return first;
    return "VEL:[" + MarkersOf(pad) + "] " + VelocityMasked(first.substr(first.rfind('/') + 1), pad);
}

std::string PadStatusText(const Pad& pad) {
    const std::string& first = pad.layers.front().reference;
    if (pad.layers.size() > 1)
        return "Velocities: " + MarkersWithVelocities(pad) + "  " + VelocityMasked(first, pad);
    if (pad.layerOfPad != 0)
        return first + "  (a layer of pad " + std::to_string(pad.layerOfPad) + ", on a pad of its own)";
    return first;
}

SelectionShown OnGroupSelected(Session& session, const std::vector<std::string>& mainRows, int mainRow) {
    SelectionShown shown;
    if (mainRow < 0)
        return shown;
    shown.status = ShowsInstruments(session)
                       ? ListInstrument(session.library, mainRow, shown.wavesRows)
                       : ListGroup(session.library, RowText(mainRows, mainRow), mainRow, shown.wavesRows);
    return shown;
}

std::optional<std::string> OnWaveSelected(Session& session, const std::vector<std::string>& mainRows,
                                          int mainRow, int wavesRow) {
    if (wavesRow < 0 || mainRow < 0)
        return std::nullopt;
    if (!ShowsInstruments(session))
        return PadStatus(session.library, RowText(mainRows, mainRow), wavesRow);
    const InstrumentEntry* entry = InstrumentAt(session.library, mainRow);
    const bool inside = entry != nullptr && static_cast<std::size_t>(wavesRow) < entry->SampleCount();
    return inside ? KeygroupStatus(*entry, static_cast<std::size_t>(wavesRow)) : "";
}

std::optional<std::string> SelectedSamplePath(Session& session, const std::vector<std::string>& mainRows,
                                              int mainRow, int wavesRow) {
    if (wavesRow < 0 || mainRow < 0)
        return std::nullopt;
    const auto row = static_cast<std::size_t>(wavesRow);
    LibraryModel& library = session.library;
    if (!ShowsInstruments(session)) {
        const std::vector<Pad> pads = PadsOfRow(library, RowText(mainRows, mainRow));
        if (row >= pads.size())
            return std::nullopt;
        return ReferencedSamplePath(library, pads[row].layers.front().reference);
    }
    const InstrumentEntry* entry = InstrumentAt(library, mainRow);
    if (entry == nullptr || row >= entry->SampleCount())
        return std::nullopt;
    return library.InstrumentsFolder + "\\" + entry->SamplePaths[row];
}

}  // namespace kitvane
