#pragma once

#include "store/MasterLogFormat.h"

#include <QByteArray>
#include <QDate>
#include <QLatin1Char>
#include <QString>

namespace lanewise::testing {

// A swimmer's heart-rate watch logs, one a day from 2014, eight sets of twenty lengths with a
// sample every second or so: rows in the writer's form, as the watch's downloads leave them,
// until the file holds `bytes`.
inline QByteArray watchLogRows(qsizetype bytes) {
    QByteArray out = masterlog::kHeader;
    out += '\n';
    QString laps;
    for (int lap = 0; lap < 20; ++lap) {
        laps += QStringLiteral(",35.125,17");
    }
    for (QDate day(2014, 1, 1); out.size() < bytes; day = day.addDays(1)) {
        for (int set = 1; set <= 8; ++set) {
            QString samples;
            for (int k = 0; k < 300; ++k) {
                samples += QLatin1Char(',') + QString::number(120 + (k * 7 + set) % 6);
            }
            const QString row = QStringLiteral(
                                    "1,%1/%2/%3,07:30:00,SwimHR,25,,00:32:40,410,160,"
                                    "4000,%4,00:08:00,17,20,96,41,42,Free,,,,,7,New,"
                                    "00:33:00,,STARTOFLAPDATA,126,131,120,5248,1:30,"
                                    "Interval,19,299")
                                    .arg(day.day())
                                    .arg(day.month())
                                    .arg(day.year())
                                    .arg(set) +
                                laps + samples;
            out += row.toUtf8() + '\n';
        }
    }
    return out;
}

}  // namespace lanewise::testing
