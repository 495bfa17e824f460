#pragma once
// Putting values in place of placeholders in a text, and the XML escaping of values.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kitvane {

// Replaces every occurrence of placeholder in text by value, scanning left to right without overlap;
// the inserted value is not scanned again. An empty placeholder replaces nothing.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value);
// Appends text to out with the replacements of ReplaceAll made, without copying text first.
void AppendReplaced(std::string& out, std::string_view text, const std::string& placeholder,
                    const std::string& value);
// The value with &, <, >, " and ' written as XML entities.
std::string XmlEscaped(const std::string& value);
// One placeholder and the text that takes its place.
struct Substitution {
    std::string_view placeholder;
    std::string_view value;
};
// Appends text to out with every placeholder of substitutions replaced by its value, in one pass from
// left to right: a value put in is never searched again, so a name that happens to hold placeholder text
// stays as it is. The text is read once however many placeholders there are. Placeholders must not be
// empty; where two would match at one place, the first listed wins.
void AppendSubstituted(std::string& out, std::string_view text,
                       std::initializer_list<Substitution> substitutions);
void AppendSubstituted(std::string& out, std::string_view text, const Substitution* first, std::size_t count);

// A text split once at its placeholders, for a text filled over and over (a program's instrument block,
// once for each of its 128 pads): filling it appends the runs between the placeholders and the values,
// without searching the text again. Placeholders are found as AppendSubstituted finds them.
class FillableText {
public:
    FillableText(std::string_view text, const std::string_view* placeholders, std::size_t count);
    // Appends the text to out with placeholder i replaced by values[i], for each of the count placeholders.
    void AppendFilled(std::string& out, const std::string_view* values) const;

private:
    struct Run {
        std::size_t start = 0;
        std::size_t length = 0;
        std::size_t placeholder = 0;  // the placeholder after the run; the count after the last run
    };
    std::string text_;
    std::size_t placeholderCount_ = 0;
    std::vector<Run> runs_;
};

}  // namespace kitvane
