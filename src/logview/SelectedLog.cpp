/*
 * Works out which of a day's logs a list position means and what the window shows for it.
 * selectLog turns the filter text into a key, walks the day's logs counting those the filter
 * accepts, and builds the set rows and the pool row from the one it stops at. The filter texts
 * must be in the inputs beforehand, which takeLanguageTexts sees to. Trace lines are only
 * collected on the way; writeDebugLines sends them to the log afterwards.
 */
#include "logview/SelectedLog.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "model/LogKinds.h"
#include "platform/DebugLog.h"
#include "platform/Text.h"

namespace lanewise::logview {

namespace {

using logfilter::Key;

// The heart-rate line written when set 1 holds more than 180 samples; a log without a set 1
// has nothing to count.
bool manySamples(const Log& log) {
    // The first count that passes is 181 samples: 181 - 1 = 180 > 179, while 180 samples give 179
    // and fail. The cast comes before the subtraction, so an empty list gives -1 whatever the sign
    // of the size type.
    const Set* first = log.set(1);
    return first && static_cast<int>(first->HeartRate.size()) - 1 > 179;
}

// The search's line for one visited log, in the order each filter tests. Only "All" and the
// heart-rate stopwatch filter trace their search.
void traceVisit(Key key, const Log& log, int userNumber, bool counted, int logselected,
                int matchCount, QStringList& lines) {
    // matchCount does not yet include this log, because selectLog calls here before it raises the
    // count. A log that fails several tests gets the line of the first one only.
    if (key == Key::All) {
        if (log.User != userNumber) {
            lines << QStringLiteral("not user number");
        } else if (log.isDeleted()) {
            lines << QStringLiteral("log deleted");
        } else if (matchCount == logselected) {
            lines << QStringLiteral("logcount = logselected");
        }
    } else if (key == Key::HeartRateStopwatch) {
        if (!hasKind(log, LogKind::HRChrono)) {
            lines << QStringLiteral("not hrchrono");
        } else if (log.User != userNumber) {
            lines << QStringLiteral("not user number");
        } else if (log.isDeleted()) {
            lines << QStringLiteral("deleted");
        } else if (!counted) {
            // Kind, user and deletion have passed by now, so the refusal came from something else
            // that logfilter::counts tests.
            lines << QStringLiteral("hr not >-1");
        } else {
            lines << QStringLiteral("is hrchrono")
                  << QStringLiteral("logselected: ") + Str(logselected);
        }
    }
}

// The lines written after the column widths are fitted.
void traceClosing(Key key, const Log& log, QStringList& lines) {
    const bool pool =
        key == Key::PoolSwims || key == Key::SwimsWithoutHeartRate || key == Key::HeartRateSwims;
    if (pool) {
        lines << QStringLiteral("selectlog");
    }
    bool heartRateLines = false;
    switch (key) {
        case Key::All:
        case Key::PoolSwims:
            heartRateLines = logfilter::isHeartRateLog(log);
            break;
        case Key::HeartRateSwims:
            heartRateLines = hasKind(log, LogKind::SwimHR);
            break;
        case Key::Stopwatch:
        case Key::HeartRateStopwatch:
            heartRateLines = hasKind(log, LogKind::HRChrono);
            break;
        case Key::SwimsWithoutHeartRate:
        case Key::StopwatchWithoutHeartRate:
            break;
    }
    if (heartRateLines) {
        lines << QStringLiteral("swimhr hrchrono");
        if (manySamples(log)) {
            lines << QStringLiteral(">179");
        }
    }
}

}  // namespace

void takeLanguageTexts(SelectLogInputs& inputs) {
    // Cleared first, so a second call replaces the texts; appending would leave the list longer
    // than kItemCount.
    inputs.filterItems.clear();
    for (int k = 0; k < logfilter::kItemCount; ++k) {
        inputs.filterItems << logfilter::itemText(k);
    }
    inputs.poolLengthCaption = languageText(texts::PoolDetailsPoolLength);
}

SelectedLog selectLog(const SelectLogInputs& in) {
    SelectedLog out;
    out.debugLines << QStringLiteral("logselected: ") + Str(in.logselected);
    out.key = logfilter::keyFromText(in.filterText, in.filterItems);
    // Both early returns leave found false, reallog 0 and no rows, with the lines collected so far
    // kept.
    if (!out.key) {
        return out;
    }
    const Key key = *out.key;

    // Store::day answers null for an invalid date and a year outside 0..2100.
    const Day* day = in.yeararray ? in.yeararray->day(in.drawlogdate) : nullptr;
    if (!day) {
        return out;
    }

    // Counts the accepted logs before entry i. With entries accepted, refused, accepted and
    // logselected 1, entry 0 raises it to 1, entry 1 is skipped, and entry 2 matches, so reallog
    // is 2.
    int matchCount = 0;
    for (int i = 0; i < static_cast<int>(day->logentry.size()); ++i) {
        const Log& log = day->logentry[i];
        const bool counted = logfilter::counts(key, log, in.UserNumber);
        traceVisit(key, log, in.UserNumber, counted, in.logselected, matchCount, out.debugLines);
        if (!counted) {
            continue;
        }
        // Compared before the increment, so logselected counts from 0. A negative value or one
        // past the last accepted log never matches, and found stays false.
        if (matchCount == in.logselected) {
            out.found = true;
            out.reallog = i;
            break;
        }
        ++matchCount;
    }
    // Written for a failed search too, where reallog is still 0; only found tells that apart from
    // a match at entry 0.
    if (key == Key::All) {
        out.debugLines << QStringLiteral("real: ") + Str(out.reallog);
    } else if (key == Key::HeartRateStopwatch) {
        out.debugLines << QStringLiteral("reallog: ") + Str(out.reallog);
    }
    if (!out.found) {
        if (key == Key::HeartRateStopwatch) {
            out.debugLines << QStringLiteral("found not true");
        }
        return out;
    }

    // The place holds the index within the whole day, not the position in the filtered list.
    out.place = LogPlace{in.drawlogdate.year(), in.drawlogdate.dayOfYear(), out.reallog};
    const Log& log = day->logentry[out.reallog];
    if (key == Key::SwimsWithoutHeartRate) {
        out.debugLines << QStringLiteral("swim or swimhr") << QStringLiteral("heartrate = -1");
    } else if (key == Key::HeartRateStopwatch) {
        out.debugLines << QStringLiteral("found = true");
    }

    out.form = logfilter::rowForm(key, log);
    // Without a row form there are no set rows, since setRow must not be given None; the pool row
    // is still built.
    if (out.form != logfilter::RowForm::None) {
        const RowSettings settings{in.Metric, in.s, in.StrokeType};
        // Sets count from 1. A gap passes a null set on and still yields a row, so setRows[n - 1]
        // stays the row of set n.
        for (int n = 1; n <= log.setUpperBound(); ++n) {
            if (key == Key::HeartRateStopwatch) {
                out.debugLines << QStringLiteral("adding SetDetails");
            }
            out.setRows.push_back(setRow(out.form, n, log.set(n), settings));
        }
    }
    out.poolRow = poolDetailsRow(log, in.Metric, in.poolLengthCaption);
    traceClosing(key, log, out.debugLines);
    return out;
}

void writeDebugLines(const SelectedLog& shown) {
    for (const QString& line : shown.debugLines) {
        // Without noquote, QDebug would put quotation marks around each QString.
        qCDebug(lcLanewise).noquote() << line;
    }
}

}  // namespace lanewise::logview
