/*
 * Keeps the replaceable source in a function-local static, so now() works even when called during
 * another file's static initialisation.
 */
#include "platform/Clock.h"

#include <utility>

namespace lanewise {

namespace {

ClockSource& source() {
    static ClockSource s;
    return s;
}

}  // namespace

QDateTime now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

QDate today() {
    return now().date();
}

ClockSource setClockSource(ClockSource s) {
    return std::exchange(source(), std::move(s));
}

}  // namespace lanewise
