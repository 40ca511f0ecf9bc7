#pragma once
// A pause that keeps the event loop turning: the clock plus the length, then events are
// handled, at least once, until the clock has passed that mark.

#include <QCoreApplication>
#include <QElapsedTimer>

namespace lanewise {

inline void pauseMicros(qint64 micros) {
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (clock.nsecsElapsed() / 1000 < micros);
}

}  // namespace lanewise
