#pragma once
// Small stores and the language table for the calendar's tests.

#include "app/LanguageFile.h"
#include "app/LanguageTable.h"
#include "model/Store.h"

#include <QString>
#include <QStringList>

namespace lanewise::calendar::fixtures {

// A log of the given kind: pool length in metres, lengths, and whether set 1 carries
// heart-rate samples (no set at all when withSet is false).
inline Log makeLog(const QString& type, int user, double pool = 25.0, int lengths = 40,
                   bool heartRate = false, bool withSet = true, const QString& edited = "New") {
    Log log;
    log.LogType = type;
    log.User = user;
    log.mPool = pool;
    log.TotalLengths = lengths;
    log.Edited = edited;
    if (withSet) {
        Set& set = log.addSet();
        if (heartRate) {
            set.HeartRate.push_back(lanewise::HeartRate{120});
        }
    }
    return log;
}

// Loads the generated master language file in one language (0 = English) and makes it the
// running program's table.
class LanguageFixture {
public:
    explicit LanguageFixture(int language = 0) {
        const auto load = loadLanguageTable(QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR) +
                                                QStringLiteral("/master Language file import.csv"),
                                            kFirstLanguageColumn + language);
        if (load) {
            tree_ = load->tree;
        }
        setActiveLanguageTree(&tree_);
    }
    ~LanguageFixture() { setActiveLanguageTree(nullptr); }
    LanguageFixture(const LanguageFixture&) = delete;
    LanguageFixture& operator=(const LanguageFixture&) = delete;

    bool loaded() const { return !tree_.empty(); }

private:
    LanguageTree tree_;
};

}  // namespace lanewise::calendar::fixtures
