/*
 * Reads instrument names and layer strengths from sample file names and splits a mixed entry into
 * instruments. A name is the text before the note that FindNoteInName finds, with " V<digits>"
 * markers removed. A strength is a marker's number, or else the rank of a dynamic word after the
 * note. SplitIntoInstruments groups samples by name and keeps the split only when two groups share
 * a note number.
 */
#include "naming/instrument_names.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <utility>

#include "naming/note_names.h"
#include "text/name_text.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

// Marker numbers are compared, never printed: longer digit runs are all "very large".
constexpr std::uint64_t kMarkerCeiling = 1'000'000'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A velocity marker: " V" and digits up to the end or a character that is neither letter nor digit, so
// that "Velvet" and "V2a" carry none.
struct Marker {
    std::size_t start;
    std::size_t end;
    std::uint64_t number;
};

std::optional<Marker> NextMarker(std::string_view text, std::size_t from) {
    // After a failed candidate the search resumes one character later, so in "A Va V3" the
    // candidate " Va" fails and " V3" yields 3.
    for (auto at = text.find(" V", from); at != std::string_view::npos; at = text.find(" V", at + 1)) {
        std::size_t end = at + 2;
        std::uint64_t number = 0;
        while (end < text.size() && IsDigit(text[end])) {
            // Clamping at each digit keeps the value from overflowing however long the run is, and
            // every run past the ceiling compares equal.
            number = std::min(number * 10 + static_cast<std::uint64_t>(text[end] - '0'), kMarkerCeiling);
            ++end;
        }
        // A marker needs at least one digit and must end at the text's end or at a character that
        // is not alphanumeric, so "V2a" fails here.
        if (end > at + 2 && (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]))))
            return Marker{at, end, number};
    }
    return std::nullopt;
}

std::string WithoutMarkers(std::string text) {
    // Searching again from the erased marker's start finds a marker that slid into that position,
    // so " V1 V2" loses both.
    for (auto marker = NextMarker(text, 0); marker; marker = NextMarker(text, marker->start))
        text.erase(marker->start, marker->end - marker->start);
    return text;
}

// The dynamic word that the text after a note begins with, as its rank from soft to hard.
std::optional<std::uint64_t> DynamicWordIn(const std::string& after) {
    static const std::pair<const char*, std::uint64_t> kWords[] = {
        {"pp", 1}, {"p", 2}, {"soft", 2}, {"mp", 3}, {"mf", 4}, {"medium", 4}, {"f", 5}, {"ff", 6}, {"hard", 6}};
    const std::string trimmed = TrimBlanks(after);
    const std::string text = trimmed.empty() || std::isalnum(static_cast<unsigned char>(trimmed.front()))
                                 ? trimmed
                                 : trimmed.substr(1);  // a separator such as "_" or "-"
    // The word ends at the first blank, "_" or "-", and must match exactly. For example, "_mf_2"
    // gives "mf" with rank 4, while "forte" gives nothing.
    const std::string word = LowerCasedAscii(text.substr(0, text.find_first_of(" _-")));
    for (const auto& [dynamic, softness] : kWords) {
        if (word == dynamic)
            return softness;
    }
    return std::nullopt;
}

bool ShareANote(const std::set<int>& a, const std::set<int>& b) {
    return std::any_of(a.begin(), a.end(), [&b](int note) { return b.contains(note); });
}

}  // namespace

std::string InstrumentNameOf(const std::string& path) {
    const std::optional<NoteInName> note = FindNoteInName(path);
    return TrimBlanks(WithoutMarkers(note ? note->before : StripExtension(FileNameOfPath(path))));
}

LayerStrength StrengthOf(const std::string& path) {
    // A velocity marker in the file name, not the folders, takes priority over any dynamic word.
    if (const auto marker = NextMarker(StripExtension(FileNameOfPath(path)), 0))
        return {StrengthKind::Marker, marker->number};
    const std::optional<NoteInName> note = FindNoteInName(path);
    const std::optional<std::uint64_t> rank = note ? DynamicWordIn(note->after) : std::nullopt;
    return rank ? LayerStrength{StrengthKind::DynamicWord, *rank} : LayerStrength{};
}

std::vector<InstrumentEntry> SplitIntoInstruments(const InstrumentEntry& entry) {
    std::vector<InstrumentEntry> instruments;
    std::vector<std::set<int>> notes;
    // Instruments keep first-seen order, and notes[i] holds the note numbers of instruments[i], so
    // both vectors grow together.
    for (std::size_t i = 0; i < entry.SampleCount(); ++i) {
        const std::string& path = entry.SamplePaths[i];
        std::string name = InstrumentNameOf(path);
        if (name.empty())  // a file named by its note alone
            name = entry.Name;
        auto found = std::find_if(instruments.begin(), instruments.end(),
                                  [&name](const InstrumentEntry& instrument) { return instrument.Name == name; });
        if (found == instruments.end()) {
            // A new instrument takes the entry's Category, and its other fields start empty until
            // AddSample fills them.
            found = instruments.insert(instruments.end(), InstrumentEntry{name, entry.Category, {}, {}, {}, {}, {}});
            notes.emplace_back();
        }
        found->AddSample(path);
        // Only positive note numbers are recorded, so a sample whose name gives no note cannot
        // cause a split.
        if (const int note = NoteNumberFromName(path); note > 0)
            notes[static_cast<std::size_t>(found - instruments.begin())].insert(note);
    }
    // Every pair of instruments is compared, and the first shared note returns the split. For
    // example, "Gravel C1" and "Sand C1" share C1 and become two entries, while "Bass C1" and
    // "Lead C4" stay one.
    for (std::size_t a = 0; a < notes.size(); ++a) {
        for (std::size_t b = a + 1; b < notes.size(); ++b) {
            if (ShareANote(notes[a], notes[b]))
                return instruments;
        }
    }
    // Without a shared note, the original entry is returned unchanged even when its samples carry
    // different names.
    return {entry};
}

}  // namespace kitvane
