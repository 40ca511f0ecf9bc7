#pragma once
// Waits that keep the event loop turning, on a clock that tests can replace.
//
// The program runs on one thread: a long operation waits in a polling loop that lets the event
// loop process pending events on every turn, so timers, device notifications and clicks run in
// the middle of it. The clock those loops read is injectable: in-process tests put a simulated
// clock in place, whose time moves only when a wait idles, so a 300 ms limit passes at once.

#include <QElapsedTimer>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <vector>

namespace lanewise {

// The microsecond clock the waits read.
class WaitClock {
public:
    virtual ~WaitClock() = default;
    virtual qint64 nowMicros() = 0;
    // A wait's condition is not met yet: let time go on, at most up to untilMicros. The real
    // clock naps briefly; a simulated clock jumps to the next moment something happens.
    virtual void idle(qint64 untilMicros) = 0;
};

// Whether a processor the process may run on stood idle lately (idleProcessorsOfProcess()
// in IdleProcessors.h): judged on those processors alone, whatever runs on the machine's others.
bool processorStandsIdle();

// The wall clock. A wait naps between its turns while more than a millisecond is left, and in
// its last millisecond, the whole of a pause as short as a day press's, only while a processor
// stands idle: on a machine whose processors are all taken, a thread that sleeps waits its
// turn to run again, for milliseconds, and the event loop keeps turning instead; beside an
// idle processor, turning it for nothing would only hold the thread's own.
class RealClock : public WaitClock {
public:
    using IdleProbe = bool (*)();
    explicit RealClock(IdleProbe processorIdle = processorStandsIdle);
    qint64 nowMicros() override;
    void idle(qint64 untilMicros) override;

private:
    bool processorIdleAt(qint64 now);

    IdleProbe processorIdle_;
    QElapsedTimer timer_;
    // The probe's last answer, kept for a turn's length: a pause asks it on every turn.
    std::atomic<qint64> probedAt_{-1};
    std::atomic<bool> idleThen_{false};
};

// The clock of the process: the real one unless a test has put another in place.
WaitClock& waitClock();
// Puts a clock in place for every wait; nullptr restores the real clock. Not owned.
void setWaitClock(WaitClock* clock);
inline qint64 nowMicros() {
    return waitClock().nowMicros();
}

// A clock whose time moves only when a wait idles: it jumps to the earliest time any wake
// source names, or to the wait's limit. Sources are the simulated devices on the wire.
class SimulatedClock : public WaitClock {
public:
    using WakeSource = std::function<qint64()>;  // the next time something happens; -1: none

    qint64 nowMicros() override { return now_; }
    void idle(qint64 untilMicros) override;
    void advance(qint64 micros) { now_ += micros; }

    int addWakeSource(WakeSource source);
    void removeWakeSource(int id);

private:
    qint64 now_ = 0;
    int nextId_ = 1;
    std::vector<std::pair<int, WakeSource>> sources_;
};

// Lets the event loop process pending events, then tests the condition, turn after turn,
// until the condition holds (true) or limitMicros have passed on the wait clock (false).
// Events are processed at least once.
bool waitUntil(const std::function<bool()>& condition, qint64 limitMicros);
// A wait without condition: the event loop keeps turning for limitMicros.
void pause(qint64 limitMicros);

// How deeply event handlers are nested at this moment: the waits above that are turning the
// event loop, plus the event loops running (the application's own, dialogs).
int eventNesting();

// Keeps shared state (the device link's buffer and port) to one user at a time. The holder
// may nest its own holds; a second user that arrives from an event handler run inside one of
// the holder's waits is refused, since it would take the holder's replies.
class ReentryGuard {
public:
    class Hold {
    public:
        Hold(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;
        ~Hold();
        bool ok() const { return guard_ != nullptr; }
        explicit operator bool() const { return ok(); }

    private:
        friend class ReentryGuard;
        explicit Hold(ReentryGuard* guard) : guard_(guard) {}
        ReentryGuard* guard_;
    };

    Hold tryHold();
    bool held() const { return count_ > 0; }

private:
    int count_ = 0;
    int nesting_ = 0;
};

}  // namespace lanewise
