#pragma once
// The simulated pod with a seated watch, at the far end of a wire.
//
// Command mode (a pod that answers commands, 250000 baud 8N2): each request frame is echoed,
// followed by a status byte and the command's data with its CRC-32. Memory-image mode (an older
// pod, 115200 baud 8N1): no commands are answered; after the port is opened or DTR is pulsed,
// the 4104-byte memory image streams out. Bytes are paced on the wire at the line's speed, on
// whatever clock the caller's times come from: the simulated wait clock in process, the real
// one on a pseudo-terminal.

#include "platform/serial/SimTransport.h"
#include "podsim/Faults.h"
#include "podsim/Watch.h"

#include <QByteArray>
#include <array>
#include <deque>
#include <vector>

namespace lanewise::podsim {

enum class PodMode { Command, MemoryImage };

// Status bytes of this pod: 0 is success.
namespace podstatus {
inline constexpr quint8 BadFrameCrc = 1;
inline constexpr quint8 UnknownCommand = 2;
inline constexpr quint8 NoWatch = 3;
inline constexpr quint8 WriteProtected = 4;
inline constexpr quint8 BadArguments = 5;
}  // namespace podstatus

// The 4104-byte image: the 4096-byte ring, its CRC-32 big-endian, version, user, two spare.
QByteArray buildMemoryImage(const QByteArray& ring, quint8 version, quint8 user);

struct ReceivedFrame {
    quint8 code = 0;
    quint8 fill = 0;
    std::vector<quint32> words;
    bool crcOk = false;
};

class PodSimulator : public WireDevice {
public:
    PodSimulator();

    Watch& watch() { return watch_; }
    const Watch& watch() const { return watch_; }

    void setMode(PodMode mode) { mode_ = mode; }
    PodMode mode() const { return mode_; }
    void setSeated(bool seated) { seated_ = seated; }
    bool seated() const { return seated_; }

    // ADC channels 0 to 4. A scripted channel answers its values in turn and then keeps the
    // last one. Without a watch, channels 0 and 4 read 0; channel 3 reads 0 unless charging.
    void setAdc(int channel, qint32 value);
    void scriptAdc(int channel, std::vector<qint32> values);

    // Charging follows DTR: asserted means charging when activeHigh (the usual pod).
    void setChargeActiveHigh(bool activeHigh) { chargeActiveHigh_ = activeHigh; }
    bool charging() const { return portOpen_ && dtr_ == chargeActiveHigh_; }
    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }

    // The pod's loopback answers the link check only while RTS is on, unless asked to answer
    // it with RTS off as well.
    void setAnswerCheckWithRtsOff(bool answer) { answerCheckWithRtsOff_ = answer; }
    // Bytes the pod sends each time RTS rises; none unless asked.
    void setBytesOnRtsRise(const QByteArray& bytes) { bytesOnRtsRise_ = bytes; }

    // Time the pod takes from the end of a request to the start of its answer.
    void setTurnaroundMicros(qint64 micros) { turnaround_ = micros; }

    void addFault(const Fault& fault) { faults_.push_back(fault); }
    void clearFaults() { faults_.clear(); }
    int pendingFaults() const { return static_cast<int>(faults_.size()); }

    // Memory-image mode: the ring and the two bytes after its CRC.
    void setImageRing(const QByteArray& ring) { imageRing_ = ring; }
    void setImageVersion(quint8 v) { imageVersion_ = v; }
    void setImageUser(quint8 u) { imageUser_ = u; }
    QByteArray memoryImage() const;
    int imagesSent() const { return imagesSent_; }

    // What the pod has heard, for tests.
    const std::vector<ReceivedFrame>& frames() const { return frames_; }
    int framesWithCode(quint8 code) const;
    void clearFrames() { frames_.clear(); }

    // WireDevice
    void portOpened(const LineSettings& settings, qint64 at) override;
    void portClosed(qint64 at) override;
    void lineChanged(const LineSettings& settings, qint64 at) override;
    void modemLines(bool dtr, bool rts, qint64 at) override;
    void receive(const QByteArray& bytes, const LineSettings& settings, qint64 start) override;
    bool peekOutgoing(quint8* byte, qint64* arrivesAt) const override;
    void popOutgoing() override;

private:
    struct Answer {
        QByteArray echo;
        bool hasStatus = false;
        quint8 status = 0;
        QByteArray data;
        qint64 echoDelay = 0;
        qint64 dataDelay = 0;
    };

    LineSettings podLine() const;
    void parse();
    void handleFrame(const QByteArray& frame, int fillAt, qint64 endTime);
    void answerCommand(const ReceivedFrame& f, Answer& a);
    void applyFaults(quint8 code, bool podCheck, Answer& a);
    void send(const QByteArray& bytes, qint64 notBefore);
    void startImage(qint64 at);
    void dropOutgoingAfter(qint64 at);
    qint32 adc(int channel);
    bool takeFault(FaultKind kind, int code, qint64* value = nullptr);
    // The RTS line's part: the link check it silences, the bytes it sends when it rises.
    bool checkSilenced() const { return !rts_ && !answerCheckWithRtsOff_; }
    void rtsChanged(bool wasOn, qint64 at);
    // The first word of the frame being answered, which address-bound faults wait for.
    qint64 frameAddress_ = -1;

    Watch watch_;
    PodMode mode_ = PodMode::Command;
    bool seated_ = true;
    bool chargeActiveHigh_ = true;
    bool portOpen_ = false;
    bool dtr_ = false;
    bool rts_ = false;
    bool answerCheckWithRtsOff_ = false;
    QByteArray bytesOnRtsRise_;
    LineSettings hostLine_;
    qint64 turnaround_ = 0;

    struct AdcChannel {
        qint32 value = 0;
        std::deque<qint32> script;
    };
    std::array<AdcChannel, 5> adc_;

    std::vector<Fault> faults_;
    QByteArray imageRing_;
    quint8 imageVersion_ = 2;
    quint8 imageUser_ = 1;
    int imagesSent_ = 0;

    QByteArray rx_;
    std::vector<qint64> rxTimes_;
    std::deque<std::pair<qint64, quint8>> out_;
    qint64 lineFreeAt_ = 0;
    std::vector<ReceivedFrame> frames_;
};

}  // namespace lanewise::podsim
