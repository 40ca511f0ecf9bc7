// A master-log row splits only its columns up to the notes ahead and finds the fields after
// them on demand; whatever it is asked for must be what a split of the whole line holds,
// and its tail must read as the general number routines read each field.

#include "model/Set.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogRow.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <string>
#include <vector>

using namespace lanewise;
using masterlog::MasterLogRow;

namespace {

// Columns 0 to 24 of a set row, then the notes.
QByteArray rowWith(const QByteArray& notesAndTail) {
    return "1,5/3/2015,07:10:00,SwimHR,25,,00:52:30,430,200,5000,1,00:05:13,15,20,60,40,30,"
           "Free,,,,,12,New,00:52:30," +
           notesAndTail;
}

std::vector<QByteArrayView> splitWhole(QByteArrayView line) {
    std::vector<QByteArrayView> fields;
    masterlog::splitFields(line, fields);
    return fields;
}

}  // namespace

TEST(MasterLogRow, FieldsAreThoseOfTheWholeLine) {
    const QByteArray lines[] = {
        "",
        "a",
        "a,,b,",
        QByteArray(40, ','),  // more fields than bytes to look at sixteen at a time
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25",
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26",
        rowWith(""),
        rowWith(","),
        rowWith("tired,slow, STARTOFLAPDATA,x"),
        rowWith(QByteArray(37, 'n') + "," + QByteArray(3, ',') + "end"),
    };
    for (const QByteArray& line : lines) {
        const std::vector<QByteArrayView> whole = splitWhole(line);
        MasterLogRow row;
        row.split(line);
        ASSERT_EQ(row.count(), static_cast<int>(whole.size())) << line.constData();
        // In order, then backwards, so that each later field is found from any place.
        for (int i = 0; i < row.count(); ++i) {
            EXPECT_EQ(row.field(i), whole[i]) << line.constData() << " field " << i;
        }
        for (int i = row.count() - 1; i >= 0; --i) {
            EXPECT_EQ(row.field(i), whole[i]) << line.constData() << " field " << i;
        }
    }
}

TEST(MasterLogRow, MarkerIsTheWholeFieldWhoseTailFillsTheRow) {
    struct Case {
        QByteArray notesAndTail;
        int marker;
    };
    const Case cases[] = {
        {"", -1},
        {"plain notes", -1},
        {",STARTOFLAPDATA,0,0,0,0,,,-1,-1", 26},
        // The notes column itself is never the marker.
        {"STARTOFLAPDATA,0,0,0,0,,,-1,-1", -1},
        // Notes holding the word: the one whose tail fills the row is taken.
        {"see,STARTOFLAPDATA,STARTOFLAPDATA,0,0,0,0,,,-1,-1", 27},
        {",STARTOFLAPDATA,STARTOFLAPDATA,0,0,0,0,,,-1,-1", 27},
        // None fills it exactly: the first.
        {",STARTOFLAPDATA,1,2,3,4,,,0,0,35.5,16,120,extra", 26},
        {"x,STARTOFLAPDATA,1,2,3,4,,,5,5", 26},
        {",STARTOFLAPDATA", 26},
        // Not a whole field.
        {",xSTARTOFLAPDATA,0,0,0,0,,,-1,-1", -1},
        {",STARTOFLAPDATAx,0,0,0,0,,,-1,-1", -1},
        {", STARTOFLAPDATA,0,0,0,0,,,-1,-1", -1},
    };
    for (const Case& c : cases) {
        const QByteArray line = rowWith(c.notesAndTail);
        MasterLogRow row;
        row.split(line);
        EXPECT_EQ(row.findMarker(), c.marker) << c.notesAndTail.constData();
    }
}

TEST(MasterLogRow, TailReadsAsTheGeneralRoutinesReadEachField) {
    // Odd values in every place of the tail: blanks, signs, exponents, huge numbers, points.
    const QByteArray tails[] = {
        "STARTOFLAPDATA,132,148,118,5248,0:30,Interval,1,2,35.125,17,34.5,16,120,124,127",
        "STARTOFLAPDATA, 132,+148,1e2,x, 0:30 ,,1,1,25.0, 17,1e1,-2,-1,99999999999",
        "STARTOFLAPDATA,15,15,15,,,,0,3,,,2147483648,1e400, 120,abc",
        "STARTOFLAPDATA,-5,007,.5,,,,1,-1,1234567890123456,5.,12345678.1234567,2E-2",
        "STARTOFLAPDATA,,,,,,,-1,0,1.2.3",
        "STARTOFLAPDATA,1,2,3,4,5,6,0,0,0.000000000000001,123456789,1234567890",
        // Runs of samples of three digits, read four at a time, broken by others of every
        // kind; bytes next to the digits (':' and '/') and a high byte among them.
        "STARTOFLAPDATA,0,0,0,0,,,-1,17,120,121,122,123,124,125,126,127,099,95,100,101,102,"
        "1/3,1:3,103,104,105",
        "STARTOFLAPDATA,0,0,0,0,,,-1,12,1234567,12345678,123456789,\xfa"
        "12,12\xfa,120 ,+120,-120,1e2,,120,121,122",
        // The last four samples of three digits end sixteen bytes before the row's end.
        "STARTOFLAPDATA,0,0,0,0,,,-1,8,120,121,122,123,124,125,126,127,",
    };
    for (const QByteArray& tail : tails) {
        // Notes of every length up to sixteen, so the tail ends at every place of the last
        // sixteen bytes.
        for (int notes = 0; notes <= 16; ++notes) {
            const QByteArray line = rowWith(QByteArray(notes, 'n') + "," + tail);
            MasterLogRow row;
            row.split(line);
            const int marker = row.findMarker();
            ASSERT_EQ(marker, masterlog::kRowFields) << line.constData();
            ASSERT_TRUE(row.tailFits(marker, false)) << line.constData();
            Set set;
            row.readTail(set, marker, 25);

            const std::vector<QByteArrayView> f = splitWhole(line);
            const auto at = [&](int k) { return f[static_cast<std::size_t>(marker + k)]; };
            EXPECT_EQ(set.avgHR, masterlog::intOf(at(1))) << line.constData();
            EXPECT_EQ(set.maxHR, masterlog::intOf(at(2))) << line.constData();
            EXPECT_EQ(set.minHR, masterlog::intOf(at(3))) << line.constData();
            EXPECT_EQ(set.RestTime, QString::fromUtf8(masterlog::trimmed(at(5))));
            EXPECT_EQ(set.settype, QString::fromUtf8(masterlog::trimmed(at(6))));
            const int laps = masterlog::intOf(at(7)) + 1;
            const int samples = masterlog::intOf(at(8)) + 1;
            ASSERT_EQ(set.LapDur.size(), static_cast<std::size_t>(laps)) << line.constData();
            ASSERT_EQ(set.HeartRate.size(), static_cast<std::size_t>(samples));
            int k = 9;
            for (const LapTimes& lap : set.LapDur) {
                EXPECT_EQ(lap.LapSecs, masterlog::numberOf(at(k))) << line.constData();
                EXPECT_EQ(lap.Strokes, masterlog::intOf(at(k + 1))) << line.constData();
                EXPECT_EQ(lap.mPoolLength, 25);
                k += 2;
            }
            for (const HeartRate& sample : set.HeartRate) {
                EXPECT_EQ(sample.HR, masterlog::intOf(at(k++))) << line.constData();
            }
        }
    }
}

TEST(MasterLogRow, RowsRepeatingATextShareOneString) {
    MasterLogRow row;
    const QByteArray first = rowWith("");
    row.split(first);
    const QString status = row.status();
    const QByteArray second = rowWith("other notes");
    row.split(second);
    EXPECT_TRUE(row.status().isSharedWith(status));
    // The same text with blanks around it is the same text.
    const QByteArray padded = rowWith("").replace(",New,", ", New ,");
    row.split(padded);
    EXPECT_EQ(row.status(), QStringLiteral("New"));
}
