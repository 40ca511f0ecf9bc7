/*
 * Checks the in-place replacement of one character in a QString, with a table of positions and
 * replacements and one non-ASCII text.
 */
#include "app/Module1.h"

#include <gtest/gtest.h>

using namespace lanewise;

TEST(Module1, ReplacesOneCharacterAtAOneBasedPosition) {
    struct Case {
        const char* text;
        int position;
        const char* replacement;
        bool ok;
        const char* result;
    };
    // "1/2" has three characters, so positions 0 and 4 are refused and the text stays unchanged.
    // An empty replacement deletes: "abc" at 1 becomes "bc".
    const Case cases[] = {
        {"1/2", 2, "-", true, "1-2"},  {"1/2", 2, "", true, "12"},
        {"1/2", 4, "-", false, "1/2"}, {"1/2", 3, "xy", true, "1/xy"},
        {"1/2", 0, "-", false, "1/2"}, {"", 1, "-", false, ""},
        {"abc", 1, "", true, "bc"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(Module1::ch(text, c.position, QString::fromLatin1(c.replacement)), c.ok)
            << c.text;
        EXPECT_EQ(text.toStdString(), c.result) << c.text << " @" << c.position;
    }
    QString wide = QString::fromUtf8("\xC3\xA9/\xC3\xA9");  // counts characters, not bytes
    EXPECT_TRUE(Module1::ch(wide, 2, QStringLiteral(".")));
    EXPECT_EQ(wide, QString::fromUtf8("\xC3\xA9.\xC3\xA9"));
}
