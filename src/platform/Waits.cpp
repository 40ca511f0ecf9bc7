/*
 * Waits by turning the Qt event loop until a condition holds or a deadline passes on the current
 * clock, which idles between turns. Each wait in progress counts in turningWaits, and eventNesting
 * adds the thread's running event loops to it. ReentryGuard compares that depth with the depth of
 * its first hold to tell the holder's own further call from one made inside a wait.
 */
#include "platform/Waits.h"

#include "platform/IdleProcessors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace lanewise {

namespace {

// A short nap keeps a wait from spinning the processor while still ending within a fraction
// of a byte time at 250000 baud.
constexpr qint64 kNapMicros = 40;
// The last stretch of a wait, which naps only beside an idle processor.
constexpr qint64 kTurnMicros = 1000;

void nap(qint64 micros) {
    QThread::usleep(static_cast<unsigned long>(std::min<qint64>(micros, kNapMicros)));
}

RealClock& realClock() {
    static RealClock clock;
    return clock;
}

WaitClock* currentClock = nullptr;
int turningWaits = 0;

void processPendingEvents() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

}  // namespace

bool processorStandsIdle() {
    return idleProcessorsOfProcess() > 0;
}

RealClock::RealClock(IdleProbe processorIdle) : processorIdle_(processorIdle) {
    timer_.start();
}

qint64 RealClock::nowMicros() {
    return timer_.nsecsElapsed() / 1000;
}

void RealClock::idle(qint64 untilMicros) {
    const qint64 now = nowMicros();
    const qint64 left = untilMicros - now;
    if (left > kTurnMicros) {
        // With 1030 µs left this asks for 30, not the full 40, so the nap aims no further than the
        // start of the last millisecond.
        nap(left - kTurnMicros);
    } else if (left > 0 && processorIdleAt(now)) {
        nap(left);
    }
}

bool RealClock::processorIdleAt(qint64 now) {
    // Waits on other threads share the process's clock; an answer one of them takes a little
    // late or early is as good as any.
    const qint64 probed = probedAt_.load(std::memory_order_relaxed);
    if (probed < 0 || now - probed >= kTurnMicros) {
        idleThen_.store(processorIdle_ != nullptr && processorIdle_(), std::memory_order_relaxed);
        probedAt_.store(now, std::memory_order_relaxed);
    }
    return idleThen_.load(std::memory_order_relaxed);
}

WaitClock& waitClock() {
    return currentClock != nullptr ? *currentClock : realClock();
}

void setWaitClock(WaitClock* clock) {
    currentClock = clock;
}

void SimulatedClock::idle(qint64 untilMicros) {
    qint64 next = untilMicros;
    for (const auto& entry : sources_) {
        const qint64 t = entry.second();
        // Times not after now_, -1 among them, are passed over; a source that still names a past
        // moment would otherwise hold the clock still.
        if (t > now_ && t < next) {
            next = t;
        }
    }
    now_ = std::max(now_, next);
}

int SimulatedClock::addWakeSource(WakeSource source) {
    const int id = nextId_++;
    sources_.emplace_back(id, std::move(source));
    return id;
}

void SimulatedClock::removeWakeSource(int id) {
    std::erase_if(sources_, [id](const auto& entry) { return entry.first == id; });
}

bool waitUntil(const std::function<bool()>& condition, qint64 limitMicros) {
    WaitClock& clock = waitClock();
    const qint64 deadline = clock.nowMicros() + std::max<qint64>(limitMicros, 0);
    // Counted before events run, so that a handler run below sees the deeper nesting.
    ++turningWaits;
    bool met = false;
    for (;;) {
        processPendingEvents();
        // Tested ahead of the deadline, so a limit of 0 or less still gets one turn and one test.
        if (condition && condition()) {
            met = true;
            break;
        }
        if (clock.nowMicros() >= deadline) {
            break;
        }
        clock.idle(deadline);
    }
    --turningWaits;
    return met;
}

void pause(qint64 limitMicros) {
    waitUntil({}, limitMicros);
}

int eventNesting() {
    const QThread* thread = QThread::currentThread();
    return turningWaits + (thread != nullptr ? thread->loopLevel() : 0);
}

ReentryGuard::Hold::Hold(Hold&& other) noexcept : guard_(other.guard_) {
    other.guard_ = nullptr;
}

ReentryGuard::Hold::~Hold() {
    if (guard_ != nullptr) {
        --guard_->count_;
    }
}

ReentryGuard::Hold ReentryGuard::tryHold() {
    const int nesting = eventNesting();
    // A hold taken at nesting 1 waits at nesting 2: a handler run there is refused, as is the
    // wait's own condition, while a further call back at 1 raises count_ to 2.
    if (count_ > 0 && nesting > nesting_) {
        return Hold(nullptr);
    }
    if (count_ == 0) {
        nesting_ = nesting;
    }
    ++count_;
    return Hold(this);
}

}  // namespace lanewise
