#pragma once
// The simulated pod on a pseudo-terminal: the program opens the slave side as its serial port,
// and the pod answers on the master side, paced at the line's speed on the real clock.
// A pseudo-terminal has no modem lines, so here the memory image streams after each opening.

#include "podsim/PodSimulator.h"

#include <QString>
#include <atomic>

namespace lanewise::podsim {

class PtyServer {
public:
    explicit PtyServer(PodSimulator& pod);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Makes the pseudo-terminal; false with the reason when the system refuses.
    bool open(QString* error);
    QString slavePath() const { return slavePath_; }

    // Serves the pod until stop is set. Lines read from controlFd (-1: none) change the
    // simulation while it runs (see control()); each is answered on ackFd (-1: nowhere) once
    // it has taken effect, with "ok" or "refused: " and the reason, so that whoever sent it
    // knows when the change holds.
    void run(const std::atomic<bool>& stop, int controlFd = -1, int ackFd = -1);

    // One control line: "fault KIND[=VALUE][*TIMES][@COMMAND]", "seat", "unseat",
    // "adc CHANNEL=VALUE[,VALUE...]", "image", "command". False with the reason for a line it
    // does not understand.
    bool control(const QString& line, QString* error);

private:
    void deliverDue(qint64 now);
    void readRequests(qint64 now);
    void completeOpening(qint64 now);
    bool readControl(int fd, int ackFd);

    PodSimulator& pod_;
    int master_ = -1;
    QString slavePath_;
    bool hungUp_ = true;
    bool opening_ = false;  // the program has opened its side and may still be setting it up
    qint64 openedAt_ = 0;
    qint64 rxFreeAt_ = 0;
    QByteArray unsent_;
    QByteArray controlBuffer_;
};

// The speed and framing the program has set on its side of the pseudo-terminal.
LineSettings lineSettingsOf(int fd);

// "CHANNEL=VALUE[,VALUE...]"; false when it does not read so.
bool parseAdcScript(const QString& text, int* channel, std::vector<qint32>* values);

}  // namespace lanewise::podsim
