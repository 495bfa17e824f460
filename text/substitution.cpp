#include "text/substitution.h"

namespace kitvane {

namespace {

// Splits text at its placeholders in one pass from left to right: calls onRun with each run of text
// before a placeholder and that placeholder's index, then with the rest of the text and index count.
// Only a byte that starts some placeholder can start a match; where two match at one place, the first
// listed wins.
template <typename PlaceholderAt, typename OnRun>
void SplitAtPlaceholders(std::string_view text, std::size_t count, PlaceholderAt placeholderAt, OnRun onRun) {
    std::string starts;
    for (std::size_t i = 0; i < count; ++i) {
        if (starts.find(placeholderAt(i).front()) == std::string::npos)
            starts += placeholderAt(i).front();
    }
    std::size_t copied = 0;
    for (std::size_t at = text.find_first_of(starts); at != std::string_view::npos;
         at = text.find_first_of(starts, at)) {
        std::size_t match = count;
        for (std::size_t i = 0; i < count && match == count; ++i) {
            if (text.compare(at, placeholderAt(i).size(), placeholderAt(i)) == 0)
                match = i;
        }
        if (match == count) {
            ++at;
            continue;
        }
        onRun(text.substr(copied, at - copied), match);
        at += placeholderAt(match).size();
        copied = at;
    }
    onRun(text.substr(copied), count);
}

}  // namespace

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    const auto first = placeholder.empty() ? std::string::npos : text.find(placeholder);
    if (first == std::string::npos)
        return;
    // Room for one replacement, the usual case, so that the result is built without growing; the text
    // before the first match is not searched again.
    std::string result;
    result.reserve(text.size() + value.size());
    result.append(text, 0, first);
    AppendReplaced(result, std::string_view(text).substr(first), placeholder, value);
    text = std::move(result);
}

void AppendReplaced(std::string& out, std::string_view text, const std::string& placeholder,
                    const std::string& value) {
    if (placeholder.empty()) {
        out.append(text);
        return;
    }
    std::size_t start = 0;
    for (auto match = text.find(placeholder); match != std::string_view::npos;
         match = text.find(placeholder, start)) {
        out.append(text, start, match - start).append(value);
        start = match + placeholder.size();
    }
    out.append(text, start, std::string_view::npos);
}

std::string XmlEscaped(const std::string& value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

void AppendSubstituted(std::string& out, std::string_view text,
                       std::initializer_list<Substitution> substitutions) {
    AppendSubstituted(out, text, substitutions.begin(), substitutions.size());
}

void AppendSubstituted(std::string& out, std::string_view text, const Substitution* first,
                       std::size_t count) {
    SplitAtPlaceholders(
        text, count, [first](std::size_t i) { return first[i].placeholder; },
        [&](std::string_view run, std::size_t placeholder) {
            out.append(run);
            if (placeholder < count)
                out.append(first[placeholder].value);
        });
}

FillableText::FillableText(std::string_view text, const std::string_view* placeholders, std::size_t count)
    : text_(text), placeholderCount_(count) {
    SplitAtPlaceholders(
        text_, count, [placeholders](std::size_t i) { return placeholders[i]; },
        [this](std::string_view run, std::size_t placeholder) {
            runs_.push_back({static_cast<std::size_t>(run.data() - text_.data()), run.size(), placeholder});
        });
}

void FillableText::AppendFilled(std::string& out, const std::string_view* values) const {
    for (const Run& run : runs_) {
        out.append(text_, run.start, run.length);
        if (run.placeholder < placeholderCount_)
            out.append(values[run.placeholder]);
    }
}

}  // namespace kitvane
