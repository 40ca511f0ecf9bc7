#include "app/userfile/UserFileText.h"

#include "platform/Text.h"

namespace lanewise::userfile_detail {

namespace {

bool numbersAt(const QStringList& fields, int first, int last) {
    for (int n = first; n <= last; ++n) {
        if (n > fields.size() || !isNumberField(fields.at(n - 1))) {
            return false;
        }
    }
    return true;
}

// A name and a weight.
bool isNameLine(const QStringList& fields) {
    return fields.size() == 2 && isNumberField(fields.at(1));
}

}  // namespace

bool isNumberField(const QString& field) {
    const QString text = field.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        ++i;
    }
    qsizetype digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

qsizetype linesIn(const QStringList& pieces) {
    qsizetype lines = pieces.size();
    while (lines > 0 && pieces.at(lines - 1).isEmpty()) {
        --lines;
    }
    return lines;
}

bool hasOlderLayout(const QStringList& pieces) {
    const qsizetype lines = linesIn(pieces);
    if (lines < 5 || lines > 6) {
        return false;
    }
    const QStringList first = pieceFields(pieces, 1);
    if (first.size() != 2 || !isNumberField(first.at(0))) {
        return false;
    }
    for (int n = 2; n <= 4; ++n) {
        if (!isNameLine(pieceFields(pieces, n))) {
            return false;
        }
    }
    const QStringList details = pieceFields(pieces, 5);
    if (!(details.size() == 1 || details.size() == 7) || !numbersAt(details, 1, details.size())) {
        return false;
    }
    if (lines == 6) {
        const QStringList port = pieceFields(pieces, 6);
        if (port.size() > 2 ||
            !(isNumberField(port.at(0)) || textEquals(port.at(0), QStringLiteral("NA")))) {
            return false;
        }
    }
    return true;
}

bool hasCurrentLayout(const QStringList& pieces) {
    const qsizetype lines = linesIn(pieces);
    if (lines < 8 || lines > 9) {
        return false;
    }
    const QStringList first = pieceFields(pieces, 1);
    if (first.size() != 2 || !isNumberField(first.at(0)) ||
        !(textEquals(first.at(1), QStringLiteral("Metric")) ||
          textEquals(first.at(1), QStringLiteral("Imperial")))) {
        return false;
    }
    for (int user = 0; user < 3; ++user) {
        if (!isNameLine(pieceFields(pieces, 2 * user + 2))) {
            return false;
        }
        // Stroke type, age and five zone limits, e-mail, password, and the export flag.
        const QStringList details = pieceFields(pieces, 2 * user + 3);
        const bool placeholder = details.size() == 1;
        const bool full = (details.size() == 9 || details.size() == 10) &&
                          numbersAt(details, 1, 7) &&
                          (details.size() == 9 || isNumberField(details.at(9)));
        if (!placeholder && !full) {
            return false;
        }
    }
    if (pieceFields(pieces, 8).size() > 2) {
        return false;
    }
    if (lines == 9) {
        const QStringList port = pieceFields(pieces, 9);
        if (port.size() != 1 || !isNumberField(port.at(0))) {
            return false;
        }
    }
    return true;
}

}  // namespace lanewise::userfile_detail
