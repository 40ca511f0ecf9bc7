// The CSV export file: every log of every user, deleted ones too, stroke types as stored.
#include "export/ExportFixtures.h"
#include "model/Store.h"
#include "store/MasterLogWriter.h"

#include <QFile>
#include <QTemporaryDir>

namespace lanewise::testing {
namespace {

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
