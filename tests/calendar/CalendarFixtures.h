#pragma once
// Small stores and the language table for the calendar's tests.

#include "app/LanguageTable.h"
#include "model/Store.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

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

// Reads the generated master language file's column for one language (0 = English) into a
// table, and makes it the running program's table.
class LanguageFixture {
public:
    explicit LanguageFixture(int language = 0) {
        QFile file(QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR) +
                   QStringLiteral("/master Language file import.csv"));
        if (file.open(QIODevice::ReadOnly)) {
            QTextStream in(&file);
            in.setEncoding(QStringConverter::Utf8);
            in.readLine();  // header
            while (!in.atEnd()) {
                const QStringList fields = in.readLine().split(QLatin1Char(','));
                const QStringList key = fields.value(0).split(QLatin1Char('.'));
                if (key.size() != 4 || fields.size() < 8 + language) {
                    continue;
                }
                put(key[0].toInt(), key[1].toInt(), key[2].toInt(), key[3].toInt(),
                    fields[7 + language]);
            }
        }
        setActiveLanguageTree(&tree_);
    }
    ~LanguageFixture() { setActiveLanguageTree(nullptr); }
    LanguageFixture(const LanguageFixture&) = delete;
    LanguageFixture& operator=(const LanguageFixture&) = delete;

    bool loaded() const { return !tree_.empty(); }

private:
    void put(int w, int c, int e, int k, const QString& text) {
        if (static_cast<int>(tree_.size()) <= w) {
            tree_.resize(w + 1);
        }
        auto& controls = tree_[w].ControlName;
        if (static_cast<int>(controls.size()) <= c) {
            controls.resize(c + 1);
        }
        auto& handlers = controls[c].EventHandler;
        if (static_cast<int>(handlers.size()) <= e) {
            handlers.resize(e + 1);
        }
        auto& strings = handlers[e].Strings;
        if (static_cast<int>(strings.size()) <= k) {
            strings.resize(k + 1);
        }
        strings[k] = text;
    }

    LanguageTree tree_;
};

}  // namespace lanewise::calendar::fixtures
