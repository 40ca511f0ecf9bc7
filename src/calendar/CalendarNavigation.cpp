/*
 * Works out where a month step, a year step or a press on a day leads, from the store and the
 * values passed in, and changes neither. The steps return a result whose done flag the handlers
 * test before they apply the rest. For a press, shownLog finds the log's index first and chartTab
 * then turns it into a tab, so both need the same day.
 */
#include "calendar/CalendarNavigation.h"

#include "platform/Dates.h"

namespace lanewise::calendar {

MonthStep stepMonth(int scrollValue, int year, int direction) {
    MonthStep step;
    step.year = year;
    if (direction > 0) {
        if (scrollValue >= 12) {
            if (year >= kLastYear) {
                return step;  // refused: the store ends here
            }
            step.month = 1;
            step.year = year + 1;
            step.yearChanged = true;
        } else {
            // A scroll value out of range is brought back to the nearest end: 0 steps forward to
            // 1, and below 15 steps back to 12.
            step.month = scrollValue < 1 ? 1 : scrollValue + 1;
        }
    } else {
        if (scrollValue <= 1) {
            if (year <= kFirstYear) {
                return step;
            }
            step.month = 12;
            step.year = year - 1;
            step.yearChanged = true;
        } else {
            step.month = scrollValue > 12 ? 12 : scrollValue - 1;
        }
    }
    step.done = true;
    return step;
}

YearStep stepYear(const Store& store, int year, const QDateTime& drawlogdate, int direction) {
    YearStep step;
    step.year = year;
    // Refused only when it would lead further out; a year already outside may step back in.
    if ((direction > 0 && year >= kLastYear) || (direction < 0 && year <= kFirstYear)) {
        return step;
    }
    step.done = true;
    step.year = year + (direction > 0 ? 1 : -1);
    const lanewise::Year* slot = store.year(step.year);
    // The year still changes when the store has no slot for it; the empty drawlogdate leaves the
    // shown day alone.
    if (!slot) {
        return step;
    }
    for (int n = 0; n <= lanewise::Year::kUpperBound; ++n) {
        // Backward, the slots are walked from the top down, so the first log met is on the year's
        // last day with one.
        const int d = direction > 0 ? n : lanewise::Year::kUpperBound - n;
        const Day* day = slot->day(d);
        if (!day) {
            continue;
        }
        for (const Log& log : day->logentry) {
            if (!log.isDeleted()) {
                // Day d of the year, carried as dates carry (day 32 is February 1).
                const QDate date = dateFromDaySlot(step.year, d);
                step.drawlogdate = QDateTime(date, drawlogdate.time());
                return step;
            }
        }
    }
    return step;
}

int scrolltoday(const Store& store, int year, const QDate& today, const QDate& drawlogdate,
                int userNumber) {
    const int dayMonth = drawlogdate.isValid() ? drawlogdate.month() : 1;
    if (today.year() == year) {
        // Today's year needs no log, so the store is not searched.
        return dayMonth;
    }
    const lanewise::Year* slot = store.year(year);
    if (!slot) {
        return 1;
    }
    for (int d = lanewise::Year::kUpperBound; d >= 0; --d) {
        const Day* day = slot->day(d);
        if (!day) {
            continue;
        }
        for (const Log& log : day->logentry) {
            if (log.User == userNumber && !log.isDeleted()) {
                // Which day matched does not matter, only that one did: the month comes from
                // drawlogdate. Unlike in stepYear, other users' logs do not count.
                return dayMonth;
            }
        }
    }
    // Nothing of the current user's to show in the year: its first month.
    return 1;
}

int chartTab(const Store& store, const QDate& drawlogdate, std::optional<int> shownLog,
             int currentTab) {
    if (!shownLog) {
        return currentTab;
    }
    const Day* day = store.day(drawlogdate);
    const Log* log = day ? day->log(*shownLog) : nullptr;
    // A day the store lacks and an index with no log both end here, and the tab stays.
    if (!log) {
        return currentTab;
    }
    return logfilter::isHeartRateLog(*log) && !logfilter::isOpenWater(*log) ? kLapChartTab
                                                                            : kSetsChartTab;
}

std::optional<int> shownLog(const Store& store, const QDate& drawlogdate,
                            std::optional<logfilter::Key> key, int userNumber, int logselected) {
    // Filter text that gives no key shows no log, which chartTab takes as keeping the current tab.
    if (!key) {
        return std::nullopt;
    }
    return logfilter::shownIndex(*key, store.day(drawlogdate), userNumber, logselected);
}

}  // namespace lanewise::calendar
