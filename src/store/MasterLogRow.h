#pragma once
// One row of a master-log file, split into its fields, and the readings of its columns that
// the master log's reader and the CSV import share: the date, the log columns, the set
// columns, the notes and the tail of laps and heart-rate samples.
//
// Texts of a column are kept from one row to the next, so rows repeating them ("Free",
// "New", a rest time) share one string instead of each holding a copy.
//
// Only the columns up to the notes are split ahead; the fields after them (more notes, the
// tail) are found when asked for, and the tail is read straight from the line in one pass.

#include "model/Log.h"
#include "store/MasterLogFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lanewise::masterlog {

class MasterLogRow {
public:
    // The line must stay as it is while the row is read.
    void split(QByteArrayView line);
    int count() const { return count_; }
    QByteArrayView field(int i) const {
        return i < taken_ ? fields_[static_cast<std::size_t>(i)] : laterField(i);
    }

    // The row's date from "day/month/year"; nullopt for too few parts, a date that does
    // not exist or a year outside kFirstYear..kLastYear.
    std::optional<QDate> date();
    std::int32_t setNumber() const { return plainIntOf(fields_[col::SetNumber]); }
    std::int32_t user() const { return plainIntOf(fields_[col::User]); }
    const QString& status() { return status_.read(fields_[col::Status]); }
    const QString& time() { return time_.read(fields_[col::Time]); }
    const QString& duration() { return duration_.read(fields_[col::Duration]); }
    const QString& type() { return type_.read(fields_[col::Type]); }
    const QString& originalDuration() { return original_.read(fields_[col::OriginalDuration]); }
    double pool() const;

    // Fills a new log from the log columns; the time and the status as read before. The
    // current layout's column 24 is the original duration; the older layout has none, and
    // its duration stands for it.
    void fillLog(Log& log, const QString& time, const QString& status, bool withOriginal);

    // The slot a set number takes: no gaps among the sets, so a number beyond the next free
    // slot takes that slot.
    static int setSlot(const Log& log, int number);
    // Duration and stroke type of a set row.
    void fillSetColumns(Set& set);
    // The older layout's notes column.
    const QString& olderNotes() { return notes_.read(fields_[col::OlderNotes]); }

    // The tail marker, looked for from column 26 on: the one whose tail fills the row
    // exactly (notes may hold the marker's word themselves), else the first; -1 for none.
    int findMarker() const;
    // Whether a marker at field i is followed by the fields its lap and sample counts need
    // (exactly them when exact is set); false for a count below -1.
    bool tailFits(int i, bool exact) const;
    // Notes are column 25 and every field after it up to end, each trimmed, joined by ",".
    QString joinNotes(int end);
    // Reads the tail after the marker at i into the set: heart-rate summary, calorie factor,
    // rest time, set type, the laps (each of the whole-metre pool length given) and the samples as
    // written. The tail must fit (tailFits).
    void readTail(Set& set, int i, std::int32_t poolMetres);

private:
    class TextColumn {
    public:
        const QString& read(QByteArrayView field);

    private:
        std::string bytes_;  // the trimmed field the text was made from
        QString text_;
        bool valid_ = false;
    };

    // Where field i begins in the line, for i from the first field after the notes on.
    qsizetype laterFieldStart(int i) const;
    QByteArrayView laterField(int i) const;

    QByteArrayView line_;
    // The fields up to the notes, taken_ of them; those a short row has not are empty.
    std::array<QByteArrayView, kRowFields> fields_;
    int taken_ = 0;
    int count_ = 0;
    qsizetype restStart_ = 0;  // where the first field after the notes begins
    // The last later field found, so that fields asked for in order are each found in one
    // step from the one before.
    mutable int foundIndex_ = 0;
    mutable qsizetype foundStart_ = 0;
    // The fields a tail at tailIndex_ needs, -1 for counts below -1.
    mutable int tailIndex_ = -1;
    mutable std::int64_t tailNeeded_ = 0;
    QByteArray dateRaw_;
    QDate date_;
    bool dateValid_ = false;
    TextColumn status_, time_, type_, duration_, original_;
    TextColumn setDuration_, stroke_, notes_, rest_, setType_;
};

}  // namespace lanewise::masterlog
