/*
 * Turns the filter's text into a key and uses that key to decide which of a day's logs count and
 * which form their set rows take. The text goes through keyFromText to a Key, and counts() tests
 * each log against it. countedIndexes and shownIndex both walk the day through counts(), so a
 * position in one agrees with the other. The only data kept here are two constant tables; captions
 * are asked for on each call.
 */
#include "logtext/LogFilter.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "model/LogKinds.h"
#include "platform/Text.h"

#include <array>

namespace lanewise::logfilter {

namespace {

// Item k has its caption here and its key at the same position of kItemKeys, so the two tables
// must be reordered together.
constexpr std::array<TextId, kItemCount> kItemIds = {
    texts::SwimTypeFilterPoolSwims,          texts::SwimTypeFilterSwimsWithoutHr,
    texts::SwimTypeFilterHeartRateSwims,     texts::SwimTypeFilterStopwatch,
    texts::SwimTypeFilterStopwatchWithoutHr, texts::SwimTypeFilterHeartRateStopwatch,
};

constexpr std::array<Key, kItemCount> kItemKeys = {
    Key::PoolSwims, Key::SwimsWithoutHeartRate,     Key::HeartRateSwims,
    Key::Stopwatch, Key::StopwatchWithoutHeartRate, Key::HeartRateStopwatch,
};

// The menu's first row in the chosen language; "All" itself still selects every log, for
// callers that pass the design's text.
QString allText() {
    const QString text = languageText(texts::SwimTypeFilterAll);
    return text.isEmpty() ? QStringLiteral("All") : text;
}

}  // namespace

int itemIndex(Key key) {
    for (int k = 0; k < kItemCount; ++k) {
        if (kItemKeys[k] == key) {
            return k;
        }
    }
    // Key::All is not in kItemKeys, so it ends up here.
    return -1;
}

std::optional<Key> keyOfItem(int item) {
    if (item < 0 || item >= kItemCount) {
        return std::nullopt;
    }
    return kItemKeys[item];
}

QString itemText(int item) {
    if (item < 0 || item >= kItemCount) {
        return {};
    }
    return languageText(kItemIds[item]);
}

QStringList menuTexts() {
    QStringList texts{allText()};
    for (int k = 0; k < kItemCount; ++k) {
        texts << itemText(k);
    }
    return texts;
}

std::optional<Key> keyFromText(const QString& filterText, const QStringList& itemTexts) {
    if (textEquals(filterText, QStringLiteral("All")) || textEquals(filterText, allText())) {
        return Key::All;
    }
    // A list shorter than six is searched as far as it goes, and entries past the sixth are
    // ignored.
    for (int k = 0; k < kItemCount && k < itemTexts.size(); ++k) {
        // A missing caption must not make an empty filter text select an item.
        if (!itemTexts[k].isEmpty() && textEquals(filterText, itemTexts[k])) {
            return kItemKeys[k];
        }
    }
    return std::nullopt;
}

std::optional<Key> keyFromText(const QString& filterText) {
    QStringList items;
    for (int k = 0; k < kItemCount; ++k) {
        items << itemText(k);
    }
    return keyFromText(filterText, items);
}

bool isOpenWater(const Log& log) {
    // The test is negated because a comparison with NaN is false: 25 gives false, while 1, 0 and
    // NaN give true. Writing mPool <= 1.0 instead would turn NaN into a pool.
    return !(log.mPool > 1.0);
}

bool kindPasses(Key key, const Log& log) {
    switch (key) {
        case Key::All:
            return true;
        case Key::PoolSwims:
            return isPoolSwim(log);
        case Key::SwimsWithoutHeartRate:
            return isPoolSwim(log) && !log.firstSetHasHeartRate();
        case Key::HeartRateSwims:
            // Goes by the kind alone, so a "SwimHR" log without samples in set 1 counts both here
            // and under SwimsWithoutHeartRate.
            return hasKind(log, LogKind::SwimHR);
        case Key::Stopwatch:
            return isStopwatch(log);
        case Key::StopwatchWithoutHeartRate:
            return isStopwatch(log) && !log.firstSetHasHeartRate();
        case Key::HeartRateStopwatch:
            return hasKind(log, LogKind::HRChrono) && log.firstSetHasHeartRate();
    }
    return false;
}

bool counts(Key key, const Log& log, int userNumber) {
    return log.User == userNumber && !log.isDeleted() && kindPasses(key, log);
}

std::vector<int> countedIndexes(Key key, const Day* day, int userNumber) {
    std::vector<int> indexes;
    if (!day) {
        return indexes;
    }
    for (int i = 0; i < static_cast<int>(day->logentry.size()); ++i) {
        if (counts(key, day->logentry[i], userNumber)) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

std::optional<int> shownIndex(Key key, const Day* day, int userNumber, int logselected) {
    if (!day || logselected < 0) {
        return std::nullopt;
    }
    int matchCount = 0;
    for (int i = 0; i < static_cast<int>(day->logentry.size()); ++i) {
        if (!counts(key, day->logentry[i], userNumber)) {
            continue;
        }
        // The count is compared before it is raised, which makes logselected zero-based. If the
        // logs at 1, 3 and 4 count, logselected 1 skips index 1, raises matchCount to 1 and
        // returns 3, the same as countedIndexes()[1].
        if (matchCount == logselected) {
            return i;
        }
        ++matchCount;
    }
    return std::nullopt;
}

RowForm rowForm(Key key, const Log& log) {
    // Worked out ahead for the swim cases; a stopwatch log gets a value here too, but no branch
    // returns it for one.
    const RowForm swimForm = isOpenWater(log) ? RowForm::OpenWater : RowForm::Pool;
    switch (key) {
        case Key::All:
            if (isPoolSwim(log)) {
                return swimForm;
            }
            return hasKind(log, LogKind::HRChrono) ? RowForm::HeartRateStopwatch
                                                   : RowForm::Stopwatch;
        case Key::PoolSwims:
        case Key::SwimsWithoutHeartRate:
        case Key::HeartRateSwims:
            return isPoolSwim(log) ? swimForm : RowForm::None;
        case Key::Stopwatch:
            if (hasKind(log, LogKind::HRChrono)) {
                return RowForm::HeartRateStopwatch;
            }
            return hasKind(log, LogKind::Chrono) ? RowForm::Stopwatch : RowForm::None;
        case Key::StopwatchWithoutHeartRate:
            // The heart-rate columns are dropped even for "HRChrono", because logs are listed
            // under this key for having no samples in set 1.
            return isStopwatch(log) ? RowForm::Stopwatch : RowForm::None;
        case Key::HeartRateStopwatch:
            return hasKind(log, LogKind::HRChrono) ? RowForm::HeartRateStopwatch : RowForm::None;
    }
    return RowForm::None;
}

}  // namespace lanewise::logfilter
