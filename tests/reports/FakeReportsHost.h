/*
 * Answers the reports' questions from plain fields that a test sets, and keeps what they draw or
 * ask for in containers the test reads afterwards. Table cells come from the fake tables, passed
 * on through the overrides the host interface asks for. A chart print is recorded first and then
 * handed to an optional callback that paints the chart picture. Pictures are given out by
 * reference, so report code and test work on the same images.
 */
#pragma once
// The main window as the reports see it, played by a test: tables, users, the chart tab and
// pictures it sets, and the chart steps it records.

#include "reports/ReportsHost.h"
#include "support/ReportTablesFake.h"

#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace lanewise::reports::testing {

class FakeHost : public FakeTables, public ReportsHost {
public:
    // Both bases have these functions, and the override joins them. The call names FakeTables
    // explicitly, because an unqualified call would come back here without end.
    int ReportType() const override { return FakeTables::ReportType(); }
    int logselected() const override { return FakeTables::logselected(); }
    QString logDetailsCell(int row, int column) const override {
        return FakeTables::logDetailsCell(row, column);
    }
    QString setDetailsCell(int row, int column) const override {
        return FakeTables::setDetailsCell(row, column);
    }
    int setDetailsRowCount() const override { return FakeTables::setDetailsRowCount(); }
    QString poolDetailsCell(int row, int column) const override {
        return FakeTables::poolDetailsCell(row, column);
    }

    // Stores into the field of FakeTables, so ReportType returns the new value from then on.
    void setReportType(int type) override { reportType = type; }
    int UserNumber() const override { return userNumber; }
    // Users are numbered from 1. A number outside the list, such as 0 or 4 with three users, gives
    // an empty text.
    QString User(int number) const override { return users.value(number - 1); }
    QString ClubMember() const override { return clubMember; }
    QString PrintSettings() const override { return {}; }
    QString Units() const override { return metric ? "m" : "yds"; }
    QString RptUnits() const override { return Units(); }
    int Graphs() const override { return tab; }
    void printChart(PrintMethod method) override {
        printed.push_back(method);
        if (drawChart) {
            drawChart(pictures[ReportPicture::ChartPrintPic]);
        }
    }
    void reportGraph(int graphTab) override { reportGraphs.push_back(graphTab); }
    // The first use of a key creates a null image. References stay valid when other pictures are
    // added, as map entries do not move.
    QImage& picture(ReportPicture which) override { return pictures[which]; }
    QPicture& drawing(ReportDrawing which) override { return drawings[which]; }

    int userNumber = 1;
    QStringList users{"", "", ""};
    QString clubMember;
    bool metric = true;
    int tab = 0;
    // What the chart print method draws; none leaves the picture as it is.
    std::function<void(QImage&)> drawChart;
    std::vector<PrintMethod> printed;
    std::vector<int> reportGraphs;
    std::map<ReportPicture, QImage> pictures;
    std::map<ReportDrawing, QPicture> drawings;
};

}  // namespace lanewise::reports::testing
