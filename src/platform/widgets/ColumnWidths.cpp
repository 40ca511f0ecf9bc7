/*
 * Turns the text into one item per column, then hands out the width in two passes. The first pass
 * sets the pixel and percentage columns and adds up the weights. The second splits what is left
 * among the weighted columns, so it needs the finished totals of the first.
 */
#include "platform/widgets/ColumnWidths.h"

#include "platform/Numbers.h"

#include <QStringList>
#include <algorithm>

namespace lanewise {

namespace {

enum class Kind { Pixels, Percent, Share };

struct Item {
    Kind kind = Kind::Share;
    double value = 1.0;
};

Item parseItem(const QString& raw) {
    const QString text = raw.trimmed();
    bool ok = false;
    if (text.endsWith(QLatin1Char('%'))) {
        const double percent = text.chopped(1).trimmed().toDouble(&ok);
        if (ok && percent >= 0.0) {
            return {Kind::Percent, percent};
        }
    } else if (text.endsWith(QLatin1Char('*'))) {
        const QString weight = text.chopped(1).trimmed();
        if (weight.isEmpty()) {
            return {Kind::Share, 1.0};
        }
        const double w = weight.toDouble(&ok);
        if (ok && w >= 0.0) {
            return {Kind::Share, w};
        }
    } else {
        const double pixels = text.toDouble(&ok);
        if (ok && pixels >= 0.0) {
            return {Kind::Pixels, pixels};
        }
    }
    // Reached by an empty item, as the middle one in "40,,60", by text that is no number and by
    // negative figures.
    return {Kind::Share, 1.0};
}

}  // namespace

std::vector<int> columnWidthsFromText(const QString& text, int columnCount, int availableWidth) {
    if (columnCount <= 0) {
        return {};
    }
    const int available = std::max(0, availableWidth);
    const QStringList parts = text.trimmed().isEmpty() ? QStringList() : text.split(',');
    // Columns beyond the last item keep the default weight of 1; items beyond the last column are
    // ignored.
    std::vector<Item> items(static_cast<size_t>(columnCount));
    for (int i = 0; i < columnCount && i < parts.size(); ++i) {
        items[static_cast<size_t>(i)] = parseItem(parts[i]);
    }

    std::vector<int> widths(items.size(), 0);
    // 64 bits, as several large pixel widths can add up past the range of int.
    qint64 used = 0;
    double shares = 0.0;
    for (size_t i = 0; i < items.size(); ++i) {
        switch (items[i].kind) {
            case Kind::Pixels:
                widths[i] = toInt32(items[i].value);
                used += widths[i];
                break;
            case Kind::Percent:
                // A percentage is of the full width, not of what the pixel columns leave.
                widths[i] = toInt32(available * items[i].value / 100.0);
                used += widths[i];
                break;
            case Kind::Share:
                shares += items[i].value;
                break;
        }
    }
    // Fixed columns may overrun the width: they are not shrunk, and the weighted ones get 0.
    const qint64 rest = std::max<qint64>(0, available - used);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == Kind::Share) {
            // "40,*,2*" in 100 pixels leaves 60 for 3 shares: 20 and 40. With only "0*" weights
            // the sum is 0 and must not divide.
            widths[i] =
                shares > 0.0 ? toInt32(static_cast<double>(rest) * items[i].value / shares) : 0;
        }
    }
    return widths;
}

}  // namespace lanewise
