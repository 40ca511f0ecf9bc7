// The log report over extreme table texts: the log list's block of the selected log, the
// set table and the pool table hold any text (long, empty, many lines, numbers at the ends
// of the range, any characters), as many set rows as the input gives; the report is laid
// out on a page set-up's area and its pages painted as the viewer shows them.
#include "FuzzGui.h"
#include "FuzzSupport.h"
#include "support/ReportTablesFake.h"

#include "platform/reportengine/ReportDocument.h"
#include "reports/GasDataSet.h"
#include "reports/GasPricesReport.h"

#include <QStringList>

using namespace lanewise;

namespace {

// A cell's text: one the tables show, a number at the ends of what a field prints, or any
// characters, now and then very long or of many lines.
QString extremeText(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            return QString::fromUtf8(input.PickValueInArray({"",
                                                             " ",
                                                             "1",
                                                             "01.50000",
                                                             "25 m",
                                                             "0:00:00",
                                                             "596523:14:07",
                                                             "-2147483648",
                                                             "2147483647",
                                                             "1.7976931348623157e308",
                                                             "-0",
                                                             "nan",
                                                             "inf",
                                                             "1e-320",
                                                             "9999999999999999999999",
                                                             "Free",
                                                             "Straße",
                                                             "çà",
                                                             "ñ",
                                                             "\xE2\x80\xAE"
                                                             "abc",
                                                             "\xF0\x9F\x8F\x8A",
                                                             "a\nb\nc",
                                                             "\t\r\n",
                                                             "&<>\"'",
                                                             "%1 %2"}));
        case 1:
            return QString::number(fuzz::extremeDouble(input), 'g', 17);
        case 2:
            return QString::number(fuzz::extremeInt(input));
        case 3: {
            const QString piece = QString::fromUtf8(input.ConsumeRandomLengthString(8));
            return piece.repeated(input.ConsumeIntegralInRange<int>(1, 2000));
        }
        case 4: {
            // Any UTF-16 units, lone surrogates included.
            const std::string bytes = input.ConsumeRandomLengthString(64);
            return QString(reinterpret_cast<const QChar*>(bytes.data()),
                           static_cast<qsizetype>(bytes.size() / 2));
        }
        default:
            return QString::fromUtf8(input.ConsumeRandomLengthString(64));
    }
}

QStringList extremeRow(FuzzedDataProvider& input, int columns) {
    QStringList row;
    for (int c = 0; c < columns; ++c) {
        row << extremeText(input);
    }
    return row;
}

void drawLogReport(FuzzedDataProvider& input) {
    reports::testing::FakeTables tables;
    tables.reportType = input.ConsumeIntegralInRange<int>(0, 1);
    const int blocks = input.ConsumeIntegralInRange<int>(0, 3);
    tables.selected = input.ConsumeIntegralInRange<int>(-1, blocks);
    for (int r = 0; r < blocks * 14; ++r) {
        tables.logRows.push_back(extremeRow(input, 2));
    }
    tables.poolRows.push_back(extremeRow(input, 2));
    const int sets = input.ConsumeIntegralInRange<int>(0, input.ConsumeBool() ? 5 : 400);
    for (int s = 0; s < sets && input.remaining_bytes() > 0; ++s) {
        tables.setRows.push_back(extremeRow(input, 12));
    }
    // Pages of the sizes a printer set-up gives, at the resolutions a preview paints.
    const reportengine::PageGeometry page =
        input.PickValueInArray<reportengine::PageGeometry>({{595, 842, 72},
                                                            {612, 792, 72},
                                                            {842, 595, 72},
                                                            {1240, 1754, 150},
                                                            {10, 10, 72},
                                                            {0, 0, 72}});

    reports::GasPricesReport report;
    report.Label1->Text = extremeText(input);
    reports::GasDataSet source(tables);
    if (!report.Run(source, page) || !report.Document()) {
        return;
    }
    const reportengine::ReportDocument document(*report.Document());
    const int pages = document.PageCount();
    for (int n : {1, pages / 2, pages, pages + 1}) {
        document.Page(n);
    }
}

}  // namespace

LANEWISE_DRAWING_FUZZ_TARGET(drawLogReport)
