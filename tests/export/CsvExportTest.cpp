// The CSV export file: every log of every user, deleted ones too, stroke types as stored.
#include "export/ExportFixtures.h"
#include "model/Store.h"
#include "store/MasterLogWriter.h"

#include <QFile>
#include <QTemporaryDir>

namespace lanewise::testing {
namespace {

Store csvStore() {
    Store store;
    Log swim = exportLog(1, "10:00:00", "Swim", 25);
    Set& first = swim.addSet(exportSet("00:01:40", 4, 25, "0:30"));
    first.Notes = "";
    Set& second = swim.addSet(exportSet("00:00:50", 2, 25));
    second.Notes = "easy";
    second.StrokeType = "";
    store.addLog(2012, 64, swim);
    Log hr = swimHrLog();
    hr.LogTime = "11:00:00";
    store.addLog(2012, 64, hr);
    store.addLog(2012, 65, exportLog(2, "07:30:00", "Chrono", 25, "Deleted"));
    return store;
}

TEST(CsvExportTest, TheFileHoldsEveryLogWithItsStrokeTypeAsStored) {
    QTemporaryDir dir;
    const QString path = dir.filePath("LanewiseProExport.csv");
    ASSERT_TRUE(masterlog::writeTo(path, csvStore(), true, masterlog::StrokeColumn::AsStored).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(matchesGolden(file.readAll(), "export.csv"));
}

}  // namespace
}  // namespace lanewise::testing
