#include "store/MasterLogRow.h"

#include "platform/Numbers.h"

#include <QAnyStringView>
#include <algorithm>

namespace lanewise::masterlog {

const QString& MasterLogRow::TextColumn::read(QByteArrayView field) {
    const QByteArrayView bytes = trimmed(field);
    if (!valid_ || !QAnyStringView::equal(text_, QUtf8StringView(bytes))) {
        text_ = QString::fromUtf8(bytes).trimmed();
        valid_ = true;
    }
    return text_;
}

std::optional<QDate> MasterLogRow::date() {
    const QByteArrayView field = fields_[col::Date];
    if (dateValid_ && field == QByteArrayView(dateRaw_)) {
        return date_;
    }
    const qsizetype first = field.indexOf('/');
    const qsizetype second = first < 0 ? -1 : field.indexOf('/', first + 1);
    if (second < 0) {
        return std::nullopt;
    }
    const qsizetype third = field.indexOf('/', second + 1);
    const QByteArrayView yearPart =
        third < 0 ? field.sliced(second + 1) : field.sliced(second + 1, third - second - 1);
    const int day = toInt32(numberOf(field.first(first)));
    const int month = toInt32(numberOf(field.sliced(first + 1, second - first - 1)));
    const int year = toInt32(numberOf(yearPart));
    const QDate date(year, month, day);
    if (year < kFirstYear || year > kLastYear || !date.isValid()) {
        return std::nullopt;
    }
    dateRaw_ = field.toByteArray();
    date_ = date;
    dateValid_ = true;
    return date;
}

void MasterLogRow::fillLog(Log& log, const QString& time, const QString& status,
                           bool withOriginal) {
    log.User = user();
    log.LogTime = time;
    log.LogType = type();
    log.mPool = pool();
    log.TotalDuration = duration();
    log.Calories = intOf(fields_[col::Calories]);
    log.TotalLengths = intOf(fields_[col::TotalLaps]);
    log.Version = intOf(fields_[col::Version]);
    log.Edited = status;
    log.OriginalDuration = withOriginal ? originalDuration() : log.TotalDuration;
}

int MasterLogRow::setSlot(const Log& log, int number) {
    const int next = std::max(0, log.setUpperBound()) + 1;
    return std::min(number, next);
}

void MasterLogRow::fillSetColumns(Set& set) {
    set.Duration = setDuration_.read(fields_[col::SetDuration]);
    set.StrokeType = stroke_.read(fields_[col::StrokeType]);
}

bool MasterLogRow::tailFits(int i, bool exact) const {
    const int n = count();
    if (i + kTailFixedFields >= n) {
        return false;
    }
    const std::int64_t lastLap = plainIntOf(fields_[i + 7]);
    const std::int64_t lastSample = plainIntOf(fields_[i + 8]);
    if (lastLap < -1 || lastSample < -1) {
        return false;
    }
    const std::int64_t needed = i + 1 + kTailFixedFields + 2 * (lastLap + 1) + lastSample + 1;
    return exact ? needed == n : needed <= n;
}

int MasterLogRow::findMarker() const {
    int first = -1;
    for (int i = col::Notes + 1; i < count(); ++i) {
        if (fields_[i] == QByteArrayView(kTailMarker)) {
            if (tailFits(i, true)) {
                return i;
            }
            if (first < 0) {
                first = i;
            }
        }
    }
    return first;
}

QString MasterLogRow::joinNotes(int end) {
    if (end <= col::Notes + 1) {
        return notes_.read(fields_[col::Notes]);
    }
    QString notes = QString::fromUtf8(trimmed(fields_[col::Notes])).trimmed();
    for (int i = col::Notes + 1; i < end; ++i) {
        notes += QLatin1Char(',');
        notes += QString::fromUtf8(trimmed(fields_[i])).trimmed();
    }
    return notes;
}

void MasterLogRow::readTail(Set& set, int i, std::int32_t poolMetres) {
    set.avgHR = plainIntOf(fields_[i + 1]);
    set.maxHR = plainIntOf(fields_[i + 2]);
    set.minHR = plainIntOf(fields_[i + 3]);
    set.RestTime = rest_.read(fields_[i + 5]);
    set.settype = setType_.read(fields_[i + 6]);
    const int lastLap = plainIntOf(fields_[i + 7]);
    const int lastSample = plainIntOf(fields_[i + 8]);
    int cursor = i + 1 + kTailFixedFields;
    set.LapDur.resize(static_cast<std::size_t>(lastLap + 1));
    for (LapTimes& lap : set.LapDur) {
        lap.LapSecs = plainNumberOf(fields_[cursor]);
        lap.Strokes = plainIntOf(fields_[cursor + 1]);
        lap.mPoolLength = poolMetres;
        cursor += 2;
    }
    set.HeartRate.resize(static_cast<std::size_t>(lastSample + 1));
    for (lanewise::HeartRate& sample : set.HeartRate) {
        sample.HR = plainIntOf(fields_[cursor++]);
    }
}

}  // namespace lanewise::masterlog
