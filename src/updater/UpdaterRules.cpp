/*
 * Works out the updater's small answers from text alone, with no state kept between calls. A
 * version is cut into runs of digits that stay text, and the runs are compared pair by pair, so a
 * long number cannot overflow. The other functions stand alone and give a plain value for text
 * that does not fit.
 */
#include "updater/UpdaterRules.h"

#include <limits>
#include <vector>

namespace lanewise::updater {

namespace {

// A run of digits without its leading zeros, so that two runs compare by length first and
// then digit by digit, whatever their size.
std::vector<QString> numbersOf(const QString& text) {
    std::vector<QString> numbers;
    QString run;
    bool inRun = false;
    // Called at each character that is no digit and once more after the loop, since a text may end
    // in digits: "1.02b3" gives 1, 2 and 3.
    auto endRun = [&] {
        if (inRun) {
            int i = 0;
            // Stops before the last digit, so "000" keeps one "0" and equals the padding zero.
            while (i + 1 < run.size() && run[i] == QLatin1Char('0')) {
                ++i;
            }
            numbers.push_back(run.mid(i));
            run.clear();
            inRun = false;
        }
    };
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            run.append(c);
            inRun = true;
        } else {
            endRun();
        }
    }
    endRun();
    return numbers;
}

// Right only for runs without leading zeros: then the longer one is the larger, as 10 is over 9.
int compareNumbers(const QString& a, const QString& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return QString::compare(a, b);
}

}  // namespace

bool VersionIsNewer(const QString& first, const QString& second) {
    const std::vector<QString> a = numbersOf(first);
    const std::vector<QString> b = numbersOf(second);
    const std::size_t n = std::max(a.size(), b.size());
    const QString zero = QStringLiteral("0");
    for (std::size_t i = 0; i < n; ++i) {
        const int c = compareNumbers(i < a.size() ? a[i] : zero, i < b.size() ? b[i] : zero);
        if (c != 0) {
            // The first unequal pair decides: from "1.9" to "1.10" the second is newer.
            return c < 0;
        }
    }
    return b.size() > a.size();
}

QString findDomainName(const QString& address) {
    const int start = address.indexOf(QLatin1String("//"));
    if (start < 0) {
        return {};
    }
    const int from = start + 2;
    const int end = address.indexOf(QLatin1Char('/'), from);
    return end < 0 ? address.mid(from) : address.mid(from, end - from);
}

QString appNameFromExecutable(const QString& fileName) {
    QString name = fileName;
    // Each search runs on what the one before left: "Tool.exe.debug" ends as "Tool".
    for (const char* suffix : {".exe", ".app", ".debug"}) {
        const int at = name.indexOf(QLatin1String(suffix), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            name.remove(at, int(qstrlen(suffix)));
        }
    }
    return name;
}

std::int32_t lengthFromText(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
        // Capping at 2147483648 in each step keeps the product within 64 bits. It is one past the
        // positive limit so that the negative side can reach -2147483648; a positive 3000000000
        // ends as 2147483647.
        value = std::min<std::int64_t>(value * 10 + (t[i].unicode() - '0'), kMax + 1);
    }
    if (negative) {
        return std::int32_t(-std::min<std::int64_t>(value, kMax + 1));
    }
    return std::int32_t(std::min(value, kMax));
}

}  // namespace lanewise::updater
