#include "model/Durations.h"

#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <optional>

namespace lanewise::durations {

namespace {

QStringList partsOf(const QString& text, bool trim) {
    const QString separator = separatorOf(text);  // chosen on the untrimmed text
    return Split(trim ? text.trimmed() : text, separator);
}

double part(const QStringList& parts, int index) {
    return index < parts.size() ? Val(parts.at(index)) : 0.0;
}

// The common form, digits and ":" alone, read without building parts (the master log
// computes set speeds for every row it writes). Gives what the parts below give, or
// nullopt to let them decide.
std::optional<std::int32_t> plainHmsSeconds(const QString& text, bool trim) {
    // Trimmed by hand: the library's trim is a call out for every set of every chart.
    qsizetype first = 0;
    qsizetype last = text.size();
    if (trim) {
        while (first < last && text.at(first).isSpace()) {
            ++first;
        }
        while (last > first && text.at(last - 1).isSpace()) {
            --last;
        }
    }
    const QStringView view = QStringView(text).sliced(first, last - first);
    double parts[3] = {0.0, 0.0, 0.0};
    int index = 0;
    int digits = 0;
    for (const QChar c : view) {
        if (c == QLatin1Char(':')) {
            ++index;
            digits = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (++digits > 15) {
                return std::nullopt;  // beyond exact doubles: let the general reader decide
            }
            if (index < 3) {
                parts[index] = parts[index] * 10.0 + (c.unicode() - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    return toInt32((parts[0] * 3600.0 + parts[1] * 60.0) + parts[2]);
}

}  // namespace

QString separatorOf(const QString& text) {
    QString separator = QStringLiteral(":");
    for (const char* candidate : {"/", "-", ".", ":"}) {
        if (text.contains(QLatin1String(candidate))) {
            separator = QLatin1String(candidate);
        }
    }
    return separator;
}

std::int32_t hmsSeconds(const QString& text, bool trim) {
    if (const auto plain = plainHmsSeconds(text, trim)) {
        return *plain;
    }
    const QStringList parts = partsOf(text, trim);
    const double seconds = (part(parts, 0) * 3600.0 + part(parts, 1) * 60.0) + part(parts, 2);
    return toInt32(seconds);
}

std::int32_t msSeconds(const QString& text, bool trim) {
    const QStringList parts = partsOf(text, trim);
    return toInt32(part(parts, 0) * 60.0 + part(parts, 1));
}

std::int32_t setDurationSeconds(const QString& text) {
    return text.isEmpty() ? 0 : hmsSeconds(text, true);
}

std::int32_t totalDurationSeconds(const QString& text) {
    return hmsSeconds(text, false);
}

std::int32_t restSeconds(const QString& text) {
    return text.isEmpty() ? 0 : msSeconds(text, true);
}

QString hmsText(std::int32_t seconds) {
    const std::int32_t h = seconds / 3600;
    const std::int32_t m = (seconds / 60) % 60;
    const std::int32_t c = (seconds % 60) % 60;
    return digits(h, 2) + QLatin1Char(':') + digits(m, 2) + QLatin1Char(':') + digits(c, 2);
}

}  // namespace lanewise::durations
