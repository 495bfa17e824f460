#pragma once
// Text rules shared by the library and instrument names.
#include <string>
#include <string_view>

namespace kitvane {

// White space removed at both ends; inner white space kept.
std::string TrimBlanks(const std::string& text);
// Every occurrence of word removed (exact, case-sensitive).
std::string RemoveAll(std::string text, const std::string& word);
// Only the ASCII letters change case; every other byte stays as it is.
std::string UpperCasedAscii(std::string text);
std::string LowerCasedAscii(std::string text);
bool EndsWith(const std::string& text, const std::string& suffix);
// Comparisons that ignore the case of ASCII letters only.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix);
// The order in which names are listed: ASCII letters compared without case and every run of digits as
// the number it writes ("Kit 2" before "Kit 10", "V9" before "V10"), then, between names equal so,
// the raw bytes.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace kitvane
