// What is sent and exported of a downloaded log does not depend on whether its chart was drawn:
// the laps' stroke averages that the chart writes are the log's own once it is downloaded or
// read from the master log.
#include "WatchImage.h"

#include "charts/session/SessionChart.h"
#include "export/tcx/TcxWriter.h"
#include "export/workout/WorkoutDocument.h"
#include "hrdownload/LogDecoder.h"
#include "platform/FileGuard.h"
#include "platform/Files.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <gtest/gtest.h>
#include <QDir>

namespace lanewise::testing {
namespace {

struct Sent {
    QString upload;
    QByteArray tcx;
    bool operator==(const Sent&) const = default;
};

Sent sentOf(const Store& store, const LogPlace& place) {
    UserFileFields user;
    user.UserNumber = store.log(place)->User;
    user.User1 = QStringLiteral("Ann");
    user.UserEmail = QStringLiteral("ann@example.com");
    const auto document =
        workout::workoutDocument(store, place, user, true, workout::WorkoutStyle::AfterDownload);
    tcx::Request request;
    request.log = store.log(place);
    request.date = tcx::placeDate(place.year, place.dayOfYear);
    return {document ? document->text : QString(), tcx::write(request).text};
}

void drawChartOf(Store& store, const LogPlace& place) {
    charts::ChartSelection selection;
    selection.drawlogdate = QDate(place.year, 1, 1).addDays(place.dayOfYear - 1);
    selection.reallog = place.index;
    selection.UserNumber = store.log(place)->User;
    charts::drawSessionChart(store, selection, {});
}

TEST(WhatIsSent, TheSameBeforeAndAfterTheChartIsDrawn) {
    QDir(dataFolder()).removeRecursively();
    ASSERT_TRUE(ensureDataFolder());
    podsim::Watch watch;
    podsim::hr::fillWatch(watch, {.count = 3, .firstSlot = 0, .setsEach = 1, .lapsEach = 4});
    Store downloaded;
    const auto decoded = hrdownload::decodeFlash(imageOf(watch), downloaded);
    ASSERT_EQ(decoded.newLogs.size(), 3u);
    FileGuard guard;
    ASSERT_TRUE(masterlog::save(downloaded, QString(), true, guard).ok());
    Store read = masterlog::load(QString()).store;

    for (Store* store : {&downloaded, &read}) {
        SCOPED_TRACE(store == &downloaded ? "downloaded" : "read from the master log");
        for (const LogPlace& place : decoded.newLogs) {
            const Sent before = sentOf(*store, place);
            ASSERT_FALSE(before.upload.isEmpty());
            ASSERT_FALSE(before.tcx.isEmpty());
            // The lengths' stroke rates are there without the chart.
            EXPECT_FALSE(before.tcx.contains("<Cadence>0</Cadence>"));
            drawChartOf(*store, place);
            EXPECT_EQ(sentOf(*store, place), before);
        }
    }
}

}  // namespace
}  // namespace lanewise::testing
