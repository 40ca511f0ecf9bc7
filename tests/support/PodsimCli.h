#pragma once
// podsim-cli as a child process playing the pod on a pseudo-terminal, for the tests that run
// the real serial transport in real time, and what the link's trace tells of the clock command.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace lanewise::testing {

class PodsimCli {
public:
    // Starts the simulator and waits for the first line it prints (its pseudo-terminal). A
    // pseudo-terminal whose lock another process still holds is passed over for a fresh one.
    explicit PodsimCli(const QStringList& arguments);
    ~PodsimCli();
    PodsimCli(const PodsimCli&) = delete;
    PodsimCli& operator=(const PodsimCli&) = delete;

    bool running() const { return !port_.isEmpty(); }
    QString port() const { return port_; }
    // Sends a control line and waits for the simulator's answer: "ok" once the change holds,
    // "refused: " and the reason, or empty when no answer came.
    QString control(const QByteArray& line);
    // Waits for the simulator to end of its own accord.
    int exitCode();
    // Ends the simulator, as a pod pulled out: its pseudo-terminal goes away.
    void stop();

private:
    std::unique_ptr<QProcess> process_;
    QString port_;
};

// The date bytes (day, month, year mod 100) of the clock command that the pod carried out,
// from the link's trace in the debug log; empty when there was none.
QByteArray acceptedClockDate(const QStringList& lines);

}  // namespace lanewise::testing
