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

std::string ListGroup(const LibraryModel& library, WindowServices& ui, int row) {
    const std::string rowText = ui.MainRowText(row);
    const std::vector<Pad> pads = PadsOfRow(library, rowText);
    for (const Pad& pad : pads)
        ui.AddWavesRow(PadRowText(pad));
    if (HasOnlyInternalSounds(rowText, pads))
        ui.AddWavesRow(kNoWaves);
    const auto index = static_cast<std::size_t>(row);
    return index < library.GroupList.size() ? library.GroupsFolder + "\\" + library.GroupList[index] : "";
}

std::string ListInstrument(LibraryModel& library, WindowServices& ui, int row) {
    const InstrumentEntry* entry = InstrumentAt(library, row);
    if (entry == nullptr)
        return {};
    OrderInstrumentSamples(library.InstrumentList, row);  // in place: entry now holds the keygroups
    for (std::size_t k = 0; k < entry->SampleCount(); ++k)
        ui.AddWavesRow(KeygroupRow(*entry, k));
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

void OnGroupSelected(Session& session, WindowServices& ui) {
    ui.ClearWavesList();
    const int row = ui.SelectedMainRow();
    if (row < 0)
        return;
    ui.SetStatus(ShowsInstruments(session) ? ListInstrument(session.library, ui, row)
                                           : ListGroup(session.library, ui, row));
}

void OnWaveSelected(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    const int wavesRow = ui.SelectedWavesRow();
    const int mainRow = ui.SelectedMainRow();
    if (wavesRow < 0 || mainRow < 0)
        return;
    if (!ShowsInstruments(session)) {
        ui.SetStatus(PadStatus(session.library, ui.MainRowText(mainRow), wavesRow));
        return;
    }
    const InstrumentEntry* entry = InstrumentAt(session.library, mainRow);
    const bool inside = entry != nullptr && static_cast<std::size_t>(wavesRow) < entry->SampleCount();
    ui.SetStatus(inside ? KeygroupStatus(*entry, static_cast<std::size_t>(wavesRow)) : "");
}

std::optional<std::string> SelectedSamplePath(Session& session, WindowServices& ui) {
    const int wavesRow = ui.SelectedWavesRow();
    const int mainRow = ui.SelectedMainRow();
    if (wavesRow < 0 || mainRow < 0)
        return std::nullopt;
    const auto row = static_cast<std::size_t>(wavesRow);
    LibraryModel& library = session.library;
    if (!ShowsInstruments(session)) {
        const std::vector<Pad> pads = PadsOfRow(library, ui.MainRowText(mainRow));
        if (row >= pads.size())
            return std::nullopt;
        return ReferencedSamplePath(library.LibraryPath, pads[row].layers.front().reference);
    }
    const InstrumentEntry* entry = InstrumentAt(library, mainRow);
    if (entry == nullptr || row >= entry->SampleCount())
        return std::nullopt;
    return library.InstrumentsFolder + "\\" + entry->SamplePaths[row];
}

}  // namespace kitvane
