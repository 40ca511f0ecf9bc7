// Export file names: the short date and the start time run together, and never more than
// one path component, whatever a CSV import put into LogTime.
#include "export/LogFileName.h"
#include "platform/Dates.h"

#include <gtest/gtest.h>

namespace lanewise::testing {
namespace {

TEST(LogFileNameTest, TheStemIsTheShortDateAndTheTimeWithoutTwoSlashesAndTwoColons) {
    struct Case {
        const char* locale;
        const char* logTime;
        const char* stem;
    };
    const Case cases[] = {
        {"en_GB", "10:23:45", "14022012102345"},
        {"en_US", "10:23:45", "21412102345"},
        // Other separators of the date form stay.
        {"de_DE", "10:23:45", "14.02.12102345"},
        // A third ":" stays; a slash beyond the date's two cannot.
        {"en_GB", "10:23:45:99", "14022012102345:99"},
        {"en_GB", "../../etc", "14022012.._.._etc"},
        {"en_GB", "10:23:45/x", "14022012102345_x"},
        {"en_GB", "a\\b\nc", "14022012a_b_c"},
        {"en_GB", "", "14022012"},
    };
    const QLocale before = displayLocale();
    for (const Case& c : cases) {
        setDisplayLocale(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(exportnames::logFileStem(QDate(2012, 2, 14), QString::fromUtf8(c.logTime)),
                  QString::fromUtf8(c.stem))
            << c.locale << " " << c.logTime;
    }
    setDisplayLocale(before);
}

TEST(LogFileNameTest, ANameMadeOfDotsCannotNameAFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"..", "__"}, {".", "_"}, {"...TCX", "...TCX"}, {"a/b", "a_b"}, {"14022012", "14022012"}};
    for (const auto& [name, clean] : cases) {
        EXPECT_EQ(exportnames::oneComponent(name), clean) << name;
    }
}

}  // namespace
}  // namespace lanewise::testing
