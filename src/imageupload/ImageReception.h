#pragma once
// The reception of the memory image, one timer tick at a time: the waiting count against the
// count of the tick before, the stall counter, the percentage shown, and the completion once
// the whole image is waiting. The window shows what the tick tells its view.

#include "platform/serial/Transport.h"

#include <QByteArray>
#include <QtGlobal>

namespace lanewise::imageupload {

// What the status label shows.
enum class ReceptionText {
    Other,         // the search's text, or nothing yet
    StoppedShort,  // the stream stopped before the image was complete
    Waiting,       // nothing new has arrived
    Percent,       // the percentage received, while the image arrives
    CheckPassed,
};

// The upload window's reception as the tick sees it.
class ReceptionView {
public:
    virtual void setLabel(ReceptionText text, int percent) = 0;
    virtual void setBar(qint64 value) = 0;
    // Error text hidden, the window at its receiving height and shown.
    virtual void showReceiving() = 0;

protected:
    ~ReceptionView() = default;
};

struct ReceptionState {
    qint32 bytes_available = 0;
    qint32 old_bytes_available = 0;
    qint32 UploadingTally = 0;  // ticks in a row with nothing new, up to kStallLimit
    bool UploadingBool = false;
    ReceptionText label = ReceptionText::Other;
};

inline constexpr int kStallLimit = 25;

// The whole count of percent received: 41 bytes give 0, 42 give 1, 4104 give 100.
int percentOf(qint64 count);

// One tick; true when the whole image is waiting and the completion step is due.
bool receptionTick(ReceptionState& state, Transport& port, ReceptionView& view);

struct Received {
    bool whole = false;  // false: the read came back short, and the reception goes on
    QByteArray image;
};

// The completion step's read: everything waiting in one read, then the port flushed. A read
// that returns less than the image is a stream that stopped short.
Received completeReception(ReceptionState& state, Transport& port, ReceptionView& view);

}  // namespace lanewise::imageupload
