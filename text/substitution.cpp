#include "text/substitution.h"

namespace kitvane {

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
    // Only a byte that starts some placeholder can start a match; the rest is copied in runs.
    std::string starts;
    for (std::size_t i = 0; i < count; ++i) {
        if (starts.find(first[i].placeholder.front()) == std::string::npos)
            starts += first[i].placeholder.front();
    }
    std::size_t copied = 0;
    for (std::size_t at = text.find_first_of(starts); at != std::string_view::npos;
         at = text.find_first_of(starts, at)) {
        const Substitution* match = nullptr;
        for (std::size_t i = 0; i < count && match == nullptr; ++i) {
            if (text.compare(at, first[i].placeholder.size(), first[i].placeholder) == 0)
                match = &first[i];
        }
        if (match == nullptr) {
            ++at;
            continue;
        }
        out.append(text, copied, at - copied).append(match->value);
        at += match->placeholder.size();
        copied = at;
    }
    out.append(text, copied, std::string_view::npos);
}

}  // namespace kitvane
