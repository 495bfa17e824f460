#include "naming/note_names.h"

#include <regex>

#include "text/name_text.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

int Captures(const std::string& subject, const std::regex& pattern, std::vector<std::string>& captures) {
    std::smatch match;
    if (!std::regex_search(subject, match, pattern))
        return 0;
    for (const auto& group : match)
        captures.push_back(group.matched ? group.str() : std::string());
    return 1;
}

int Semitone(char letter) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    return kSemitones[letter - 'A'];
}

int Accidental(const std::string& text) {
    if (text == "#")
        return 1;
    if (text == "B")
        return -1;
    return 0;  // none, or "#B"
}

// Captures of a note pattern from the letter on: letter, accidental, octave.
int NoteNumber(const std::string& letter, const std::string& accidental, const std::string& octave) {
    const int number = 12 * std::stoi(octave) + Semitone(letter[0]) + Accidental(accidental) + 25;
    return number > 0 ? number : 0;
}

// Integer division rounding toward minus infinity.
int FloorDivide(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

int RegexCaptures(const std::string& subject, const std::string& pattern,
                  std::vector<std::string>& captures) {
    std::regex compiled;
    try {
        compiled.assign(pattern, std::regex::ECMAScript);
    } catch (const std::regex_error&) {
        return -1;
    }
    return Captures(subject, compiled, captures);
}

std::optional<NoteInName> FindNoteInName(const std::string& path) {
    // A separator, a note letter, an optional accidental and an octave from -2 to 10; then a separated
    // number up to 129; then a note without a separator. The first pattern found decides.
    static const std::regex kSeparatedNote("([ ]|-|_)([A-G])(#?B?)(10|[0-9]|-1|-2)", std::regex::ECMAScript);
    static const std::regex kSeparatedNumber("([ ])(1[0-2][0-9]|[0-9][0-9]|[0-9])", std::regex::ECMAScript);
    static const std::regex kBareNote("([A-G])(#?B?)(10|[0-9]|-1|-2)", std::regex::ECMAScript);

    const std::string stem = StripExtension(FileNameOfPath(path));
    const std::string name = UpperCasedAscii(stem);  // the same length: only ASCII letters change
    std::smatch match;
    int number = 0;
    if (std::regex_search(name, match, kSeparatedNote))
        number = NoteNumber(match[2], match[3], match[4]);
    else if (std::regex_search(name, match, kSeparatedNumber))
        number = std::stoi(match[2]);
    else if (std::regex_search(name, match, kBareNote))
        number = NoteNumber(match[1], match[2], match[3]);
    else
        return std::nullopt;
    const auto start = static_cast<std::size_t>(match.position(0));
    return NoteInName{number, stem.substr(0, start), stem.substr(start + static_cast<std::size_t>(match.length(0)))};
}

int NoteNumberFromName(const std::string& path) {
    const std::optional<NoteInName> note = FindNoteInName(path);
    return note ? note->number : 0;
}

std::string NoteNameFromNumber(int noteNumber) {
    static const char* const kNames[] = {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};
    if (noteNumber < -14)
        return {};
    const int letter = ((noteNumber - 34) % 12 + 12) % 12;
    const int octave = FloorDivide(noteNumber - 13, 12) - 1;
    return kNames[letter] + std::to_string(octave);
}

}  // namespace kitvane
