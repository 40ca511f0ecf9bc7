/*
 * Turns one set into the cell texts of a table row and builds the two-cell pool row of the log
 * details. setRow picks swimTexts or stopwatchTexts by the row form, and settleStrokeCell then
 * sets the stroke cell's type for swim rows that have a set. A cell's column is its position in
 * the list, so the order of appending is the table's layout. Figures that are not finite become
 * "N/A" in the shared cell helpers.
 */
#include "logtext/SetRows.h"

#include "platform/Text.h"

#include <cmath>

namespace lanewise::logview {

namespace {

// Both written into cells and compared against in settleStrokeCell(), which recognises an
// open-water row by this text.
const QString kOws = QStringLiteral("OWS");
const QString kNotApplicable = QStringLiteral("N/A");

QString intCell(std::int32_t value) {
    return Str(static_cast<int>(value));
}

// Columns 0..14 of a swim row; columns 2 and 10 are the form's.
QStringList swimTexts(bool openWater, int n, const Set* set, bool metric) {
    QStringList t;
    t.reserve(kSetColumns);
    t << Str(n);
    if (!set) {
        // A missing set still yields a full row with its number, so the indexed writes below stay
        // within the list.
        for (int c = 1; c < kSetColumns; ++c) {
            t << QString();
        }
        if (openWater) {
            t[2] = kOws;
            t[kStrokeColumn] = kOws;
        }
        return t;
    }
    t << set->Duration;
    t << (openWater ? kOws : intCell(set->Laps));
    t << doubleCell(set->Distance(metric));
    t << intCell(set->Strokes);
    t << intCell(set->Speed(metric));
    t << intCell(set->Efficiency(metric));
    t << intCell(set->StrokeRate(metric));
    t << strokeLengthCell(set->StrokeLength(metric));
    t << intCell(set->Calories());
    t << (openWater ? kOws : set->StrokeType);
    t << set->Notes;
    t << intCell(set->avgHR);
    t << intCell(set->maxHR);
    t << intCell(set->minHR);
    return t;
}

// Gives 12 texts: number, duration, eight "N/A" for columns 2 to 9, stroke and notes. The
// heart-rate form adds three more, 15 in all.
QStringList stopwatchTexts(bool heartRate, int n, const Set* set) {
    QStringList t;
    t << Str(n) << (set ? set->Duration.text() : QString());
    for (int c = 2; c <= 9; ++c) {
        t << kNotApplicable;
    }
    t << QString();  // no stroke for a stopwatch set
    t << (set ? set->Notes : QString());
    if (heartRate) {
        t << (set ? intCell(set->avgHR) : QString());
        t << (set ? intCell(set->maxHR) : QString());
        t << (set ? intCell(set->minHR) : QString());
    }
    return t;
}

}  // namespace

QString doubleCell(double value) {
    return std::isfinite(value) ? displayText(value) : kNotApplicable;
}

QString strokeLengthCell(double value) {
    // The finite test comes first; otherwise the text for an infinity or NaN would be cut to four
    // characters and shown.
    return std::isfinite(value) ? Left(displayText(value), 4) : kNotApplicable;
}

QString unitsText(bool metric) {
    return metric ? QStringLiteral("m") : QStringLiteral("yds");
}

void settleStrokeCell(SetRow& row, const RowSettings& settings) {
    // Indexing the stroke column needs a row that reaches it, so a shorter one is left as it is.
    if (row.texts.size() <= kStrokeColumn) {
        return;
    }
    QString& cell = row.texts[kStrokeColumn];
    if (textEquals(cell, kOws)) {
        row.strokeCellType = kPlainCell;
        row.strokeMenu = false;
        return;
    }
    row.strokeCellType = kPopupCell;
    row.strokeMenu = true;
    // Only an empty cell takes the default, so a stored stroke is kept. An index outside
    // strokeNames, such as -1, leaves the cell empty.
    if (cell.isEmpty() && settings.defaultStroke >= 0 &&
        settings.defaultStroke < settings.strokeNames.size()) {
        cell = settings.strokeNames[settings.defaultStroke];
    }
}

// Stopwatch rows do not pass through settleStrokeCell() and keep SetRow's initial cell settings.
// RowForm::None returns a row whose texts were not filled.
SetRow setRow(logfilter::RowForm form, int n, const Set* set, const RowSettings& settings) {
    using logfilter::RowForm;
    SetRow row;
    switch (form) {
        case RowForm::Pool:
        case RowForm::OpenWater:
            row.texts = swimTexts(form == RowForm::OpenWater, n, set, settings.metric);
            // A gap has no stroke to choose; only a real set gets the stroke menu.
            if (set) {
                settleStrokeCell(row, settings);
            }
            break;
        case RowForm::HeartRateStopwatch:
            row.texts = stopwatchTexts(true, n, set);
            break;
        case RowForm::Stopwatch:
            row.texts = stopwatchTexts(false, n, set);
            break;
        case RowForm::None:
            break;
    }
    return row;
}

std::array<QString, 2> poolDetailsRow(const Log& log, bool metric, const QString& caption) {
    // Decided on the stored metres before any unit conversion, so switching units cannot change
    // which kind of row appears.
    if (logfilter::isOpenWater(log)) {
        return {kOws, QStringLiteral(" ")};
    }
    const double pool = log.Pool(metric);
    if (!std::isfinite(pool)) {
        return {caption, kNotApplicable};
    }
    return {caption, displayText(pool) + unitsText(metric)};
}

}  // namespace lanewise::logview
