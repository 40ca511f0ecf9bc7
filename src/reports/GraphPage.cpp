/*
 * Works out the texts and numbers around a chart page without drawing anything: the legend of a
 * chart tab, the name and title texts, and a scaled length. graphLegend picks the print method and
 * the rows by tab and has legend turn them into finished texts, while graphReportName builds on
 * userName. A legend stays in the language it was made in.
 */
#include "reports/GraphPage.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/Text.h"

namespace lanewise::reports {

namespace {

struct Entry {
    // Offset from the start of the legend, not from the entry before: the six laps entries step by
    // 120, the eight sets entries by 90.
    int x;
    quint32 colour;
    TextId text;
    bool withUnit;
};

GraphLegend legend(PrintMethod method, std::initializer_list<Entry> entries, const QString& units) {
    GraphLegend out{method, {}};
    for (const Entry& e : entries) {
        QString text = languageText(e.text);
        if (e.withUnit) {
            // No blank goes before the parenthesis: with units "m" the text gains "(m)". Entries
            // without the flag ignore units.
            text += QLatin1Char('(') + units + QLatin1Char(')');
        }
        out.entries.push_back({e.x, e.colour, text});
    }
    return out;
}

}  // namespace

// A series keeps its colour from tab to tab, so change it in every case that lists it. Blue
// 0x3366FF has two uses: heart rate on the laps tab, distance on the other tabs that show it.
GraphLegend graphLegend(int tab, const QString& units) {
    using namespace texts;
    switch (tab) {
        case 4:
            return legend(PrintMethod::ChartPrint,
                          {{0, 0xFF0000, GraphKeyStrokeLength, false},
                           {120, 0xF5B800, GraphKeyStrokes, false},
                           {240, 0x3366FF, GraphKeyHeartRate, false},
                           {360, 0xCC33FF, GraphKeySpeed, false},
                           {480, 0x000000, GraphKeyStrokeRate, false},
                           {600, 0x0AB014, GraphKeyEfficiency, false}},
                          units);
        case 3:
            return legend(PrintMethod::ChartPrint,
                          {{0, 0xFF0000, GraphKeyStrokeLength, false},
                           {90, 0xF5B800, GraphKeyStrokes, false},
                           // Each entry in the colour of its own series: the sets chart draws
                           // distance bars in blue and calorie bars in green, and no heart rate.
                           {180, 0x3366FF, GraphKeyDistance, false},
                           {270, 0x00F039, GraphKeyCalories, false},
                           {360, 0xFF6633, GraphKeyDuration, false},
                           {450, 0xCC33FF, GraphKeySpeed, false},
                           {540, 0x000000, GraphKeyStrokeRate, false},
                           {630, 0x0AB014, GraphKeyEfficiency, false}},
                          units);
        case 2:
            return legend(PrintMethod::MonthPrint,
                          {{0, 0x00F039, GraphKeyCalories, false},
                           {140, 0x3366FF, GraphKeyDistance, true},
                           {240, 0xFF6633, GraphKeyDuration, false}},
                          units);
        case 1:
            return legend(PrintMethod::TechniquePrint,
                          {{0, 0xF5B800, GraphKeyStrokes, false},
                           {120, 0x0AB014, GraphKeyEfficiency, false},
                           {240, 0xCC33FF, GraphKeySpeed, false},
                           {360, 0xFF0000, GraphKeyStrokeLength, false},
                           {480, 0x000000, GraphKeyStrokeRate, false}},
                          units);
        case 0:
            return legend(PrintMethod::ProgressPrint,
                          {{0, 0x00F039, GraphKeyCalories, false},
                           {120, 0x3366FF, GraphKeyDistance, true},
                           {240, 0xFF6633, GraphKeyDuration, false}},
                          units);
        default:
            // The empty legend carries PrintMethod::None, the default of GraphLegend, so a caller
            // can tell by the method that there is no chart.
            return {};
    }
}

QString userName(int userNumber, const QString& user1, const QString& user2, const QString& user3) {
    return userNumber == 1 ? user1 : (userNumber == 2 ? user2 : user3);
}

QString graphReportName(int userNumber, const QString& user1, const QString& user2,
                        const QString& user3, const QString& clubMember) {
    // An empty name leads on to the club member: user number 3 with an empty third name gives the
    // club member, or "NA" if that is empty too.
    const QString name = userName(userNumber, user1, user2, user3);
    if (!name.isEmpty()) {
        return name;
    }
    return clubMember.isEmpty() ? QStringLiteral("NA") : clubMember;
}

QString logReportTitle(const QString& lead, int userNumber, const QString& name,
                       const QString& units) {
    // The lead runs straight into the number, so any blank between them has to come with the lead.
    // An empty name is not replaced here and leaves two blanks before the parenthesis.
    return lead + Str(userNumber) + QStringLiteral(" - ") + name + QStringLiteral(" (") + units +
           QLatin1Char(')');
}

int scaled(int size, double factor) {
    // The cast cuts toward zero and does not round: 796 at 0.7 is 557.2 and gives 557.
    return static_cast<int>(size * factor);
}

}  // namespace lanewise::reports
