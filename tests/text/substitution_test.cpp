#include "text/substitution.h"

#include <gtest/gtest.h>

#include <string>

namespace kitvane {
namespace {

TEST(ReplaceAllTest, ReplacesEveryMatchOnceWithoutRescanningTheValue) {
    struct Case {
        const char* text;
        const char* placeholder;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"a%%X%%b%%X%%", "%%X%%", "1", "a1b1"},
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},
        {"%%X%%", "%%X%%", "%%X%%%%X%%", "%%X%%%%X%%"},
        {"%%A%%%", "%%A%%", "%%A%", "%%A%%"},  // value and following text form a token that stays
        {"%%COLOR1%% %%COLOR10%% %%COLOR100%%", "%%COLOR1%%", "5", "5 %%COLOR10%% %%COLOR100%%"},
        {"%%PROGNAME%%", "%%progname%%", "x", "%%PROGNAME%%"},
        {"no token here", "%%X%%", "1", "no token here"},
        {"abc", "", "1", "abc"},
        {"", "%%X%%", "1", ""},
        {"%%X%%", "%%X%%", "", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.placeholder, c.value);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.placeholder;
        // Appending makes the same replacements after what the output holds already.
        std::string appended = "<kept>";
        AppendReplaced(appended, c.text, c.placeholder, c.value);
        EXPECT_EQ(appended, std::string("<kept>") + c.expected) << c.text << " / " << c.placeholder;
    }
}

TEST(ReplaceAllTest, LaterCallsReplaceAPlaceholderThatAnEarlierValueBroughtIn) {
    std::string text = "<a>%%PROGNAME%%</a>";
    ReplaceAll(text, "%%PROGNAME%%", "%%VOLUME%%");
    ReplaceAll(text, "%%VOLUME%%", "1.000000");
    EXPECT_EQ(text, "<a>1.000000</a>");
}

TEST(AppendSubstitutedTest, FillsEveryPlaceholderInOnePassWithoutSearchingTheValues) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // %%A%% becomes "1", %%AB%% "2", ##R1%% "%%A%%" (placeholder text as a value), %%B%% "".
    const Case cases[] = {
        {"x%%A%%y%%AB%%z", "x1y2z"},
        {"%%A%%%%A%%", "11"},
        {"##R1%%|%%A%%", "%%A%%|1"},  // the value brought in is not filled again
        {"%%%A%%", "%1"},             // a lone "%" before a placeholder stays
        {"%%A", "%%A"},               // a placeholder cut off at the end stays
        {"%%B%%", ""},
        {"50% of ##", "50% of ##"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string out = "<";
        AppendSubstituted(out, c.text, {{"%%A%%", "1"}, {"%%AB%%", "2"}, {"##R1%%", "%%A%%"}, {"%%B%%", ""}});
        EXPECT_EQ(out, std::string("<") + c.expected) << c.text;
    }
}

TEST(AppendSubstitutedTest, WhereTwoPlaceholdersMatchTheFirstListedWins) {
    std::string out;
    AppendSubstituted(out, "%%A%%B%%", {{"%%A%%", "1"}, {"%%A%%B%%", "2"}});
    EXPECT_EQ(out, "1B%%");
}

}  // namespace
}  // namespace kitvane
