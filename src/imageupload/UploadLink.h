#pragma once
// The upload window's requests to the pod: the log bitmap, log flash pages, the converter and
// the pod check, with its own charge switches and sensor readings.
//
// There is one protocol: the requests run the device link's code over the window's own frame
// buffer and receive buffers. Every request but the pod check talks on the main window's port
// and holds the main link's claim for all of its exchange, so the charge loop and the main
// window's own commands cannot slip in between a frame and its reply. The pod check probes the
// window's own port, which the memory-image upload's port search opens. No request opens,
// closes or configures a port.

#include "device/DeviceLink.h"
#include "device/DeviceLinkState.h"
#include "platform/serial/Transport.h"

#include <QString>
#include <functional>

namespace lanewise::imageupload {

// Result of GetLogHeader and read_flash_page.
inline constexpr quint32 kRequestDone = 0;
inline constexpr quint32 kRequestFailed = 1;
// ReadADC without a whole reply, and with a reply that failed its CRC.
inline constexpr qint32 kAdcNoReply = -2;
inline constexpr qint32 kAdcBadCrc = -1;
// ReadTemperature without a temperature.
inline constexpr float kNoTemperature = -300.0f;

class UploadLink {
public:
    UploadLink(DeviceLink& mainLink, Transport& ownPort);
    UploadLink(const UploadLink&) = delete;
    UploadLink& operator=(const UploadLink&) = delete;

    // The window's buffers: command, command_ptr, command_words, CRC32Table, LogHeaders, page.
    DeviceLinkState& state() { return state_; }
    const DeviceLinkState& state() const { return state_; }

    // The frame layer on the window's buffer; send_command and read_cmd_bytes on the main
    // window's port.
    void initialise_command() { link_.initialise_command(); }
    void add_command_byte(quint8 b) { link_.add_command_byte(b); }
    void add_word(quint32 w) { link_.add_word(w); }
    void add_CRC() { link_.add_CRC(); }
    void Make_Table32() { link_.Make_Table32(); }
    quint32 check_CRC(quint16 n) const { return link_.check_CRC(n); }
    quint32 check_CRCt(qint32 n) const { return link_.check_CRCt(n); }
    QString send_command();
    void read_cmd_bytes(quint16 n);

    // kRequestDone once the bitmap is in state().LogHeaders or the page in state().page;
    // kRequestFailed when every try failed or the main link was busy.
    quint32 GetLogHeader(quint32 tries);
    quint32 read_flash_page(quint32 address, quint32 tries);
    // One try: the count, kAdcNoReply or kAdcBadCrc.
    qint32 ReadADC(qint32 channel);
    // "Success", or the exchange's account of what went wrong.
    QString check_pod();

    // Charging by the DTR line of the window's own port, in the main window's polarity. The
    // window's flag follows; the main window's stays as it is.
    void ChargeOn();
    void ChargeOff();
    bool Charging = false;

    float ReadTemperature(qint32 channel);
    float ReadVolts(qint32 channel);

    // The main link's communication bracket: the exchanges run on its port, whose line also
    // switches the charging of a pod in command mode; the window's own port is open only for
    // the memory-image upload, so switching charging through it would leave the watch charging
    // under the download.
    void EnableComms() { main_.EnableComms(); }
    void DisableComms() { main_.DisableComms(); }

    // Runs requests on the main window's port with the main link claimed throughout; false,
    // running nothing, when another exchange holds either link.
    bool onMainPort(const std::function<void(DeviceLink& link)>& requests);

private:
    // The window's link pointed at the port; nullptr while an exchange of it is under way on
    // another port.
    DeviceLink* on(Transport* port);

    DeviceLink& main_;
    Transport& ownPort_;
    DeviceLinkState state_;
    DeviceLink link_;
};

}  // namespace lanewise::imageupload
