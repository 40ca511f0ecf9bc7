#include "platform/chartkit/Hyphenation.h"

#include <QHash>

namespace lanewise::chartkit {

namespace {

// The words the charts title an axis with alone, in the four languages, their syllables
// parted by hyphens. A compound breaks where its parts meet. A word two languages share
// keeps only the breaks both allow ("Calories": "cal-o-ries" and "ca-lo-ries").
constexpr const char* kHyphenated[] = {
    // English
    "Ef-fi-cien-cy", "Du-ra-tion", "Calo-ries", "Dis-tance",
    // Deutsch
    "Ef-fi-zienz", "Ge-schwin-dig-keit", "Zug-frequenz", "Zü-ge", "Zug-länge", "Dis-tanz", "Dau-er",
    "Ka-lo-ri-en", "Herz-frequenz", "Tem-po",
    // Français
    "Ef-fi-ca-ci-té", "Vi-tesse", "Mou-ve-ments", "Du-rée", "Al-lure",
    // Español
    "Efi-cien-cia", "Ve-lo-ci-dad", "Bra-za-das", "Dis-tan-cia", "Du-ra-ción", "Ca-lo-rías",
    "Rit-mo"};

QHash<QString, std::vector<qsizetype>> breakTable() {
    QHash<QString, std::vector<qsizetype>> table;
    for (const char* hyphenated : kHyphenated) {
        const QString text = QString::fromUtf8(hyphenated);
        QString word;
        std::vector<qsizetype> breaks;
        for (const QChar c : text) {
            if (c == QLatin1Char('-')) {
                breaks.push_back(word.size());
            } else {
                word += c;
            }
        }
        table.insert(word, breaks);
    }
    return table;
}

}  // namespace

std::vector<qsizetype> syllableBreaks(const QString& word) {
    static const QHash<QString, std::vector<qsizetype>> table = breakTable();
    return table.value(word);
}

}  // namespace lanewise::chartkit
