/*
 * Implements byte-level text helpers for names: trimming, removal, ASCII case changes, case-blind
 * comparison and a natural order. Only ASCII letters change case, so every other byte is copied
 * and compared as it is. NaturalLess builds on NaturalCompare, which walks both names together,
 * reading each digit run through DigitRun as a number and every other byte in upper case; only
 * when that finds the names equal do the raw bytes decide.
 */
#include "text/name_text.h"

#include <cstddef>

namespace kitvane {

std::string TrimBlanks(const std::string& text) {
    const char* const blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    // All blanks or empty gives an empty string, and find_last_not_of is then never reached
    // without a match.
    if (first == std::string::npos)
        return {};
    // For "  ab " first is 2 and the last non-blank is 3, so the length is 3 - 2 + 1 = 2, giving
    // "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string RemoveAll(std::string text, const std::string& word) {
    if (word.empty())
        return text;
    // Searches again from the point of the erase rather than past it, since the erase shifts the
    // following text there: "abab" loses both words.
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at))
        text.erase(at, word.size());
    return text;
}

std::string UpperCasedAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string LowerCasedAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The run of digits at position in text, without its leading zeros; position moves past the run.
std::string_view DigitRun(std::string_view text, std::size_t& position) {
    // Skips leading zeros but keeps a run's last digit, so "007" reads as "7" and "000" as "0".
    while (position + 1 < text.size() && text[position] == '0' && IsDigit(text[position + 1]))
        ++position;
    const std::size_t start = position;
    while (position < text.size() && IsDigit(text[position]))
        ++position;
    return text.substr(start, position - start);
}

// Below zero when a comes first in natural order, above zero when b does, zero when neither does.
int NaturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::string_view numberA = DigitRun(a, i), numberB = DigitRun(b, j);
            // Without leading zeros a longer run is the larger number, so "10" sorts after "9"
            // with no conversion, and runs of any length cannot overflow.
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size() ? -1 : 1;
            if (const int order = numberA.compare(numberB); order != 0)
                return order;
            // Equal numbers, even ones written with different zeros such as "07" and "7", go on to
            // the next characters.
            continue;
        }
        // Cast to unsigned so that bytes above 127 sort after every ASCII byte.
        const auto upperA = static_cast<unsigned char>(UpperAscii(a[i])),
                   upperB = static_cast<unsigned char>(UpperAscii(b[j]));
        if (upperA != upperB)
            return upperA < upperB ? -1 : 1;
        ++i, ++j;
    }
    // When one name runs out first it comes first, so "Kit" precedes "Kit 2"; when both run out
    // together the result is zero.
    return (i < a.size()) - (j < b.size());
}

}  // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    }
    return true;
}

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

bool NaturalLess(std::string_view a, std::string_view b) {
    const int order = NaturalCompare(a, b);
    // "Kit 07" and "Kit 7" are naturally equal; the raw bytes then put "Kit 07" first, since '0'
    // is below '7'.
    return order != 0 ? order < 0 : a < b;
}

}  // namespace kitvane
