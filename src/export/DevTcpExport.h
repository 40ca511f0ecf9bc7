#pragma once
// The handlers of the main window's developer export socket: once a connection stands, the
// stored workout document of the shown log goes to the peer in one write; what the peer sends
// back goes to the debug log; when the document has left, the user is told.
//
// The document's name is built from the log list's first date cell and the shown log's
// LogTime, which an import can set to anything: a name that is not one plain file name sends
// nothing. The connection is plain TCP, so the document's password is emptied before it is
// sent or logged.

#include "model/Store.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QAbstractSocket;

namespace lanewise::exports {

// What the handlers read of the main window when an event comes.
struct DevTcpExportState {
    const Store& yeararray;
    const QDateTime& drawlogdate;
    const int& reallog;
    // The text in row 0, column 1 of the log list; nullopt when the list has no such cell.
    std::function<std::optional<QString>()> firstDateCell;
};

// The cell text and the LogTime run together, with the first two "/" and then the first two
// ":" taken out: "A/B/C" and "D:E:F" give "ABCDEF".
QString tcpDocumentName(const QString& cellText, const QString& logTime);

// The document with the content of every password element taken out.
QByteArray withoutPassword(const QByteArray& document);

// The debug entry of a reply: its first 4 KiB with printable ASCII copied and every other
// byte (and the backslash) written as \xNN, then its byte count (the reply's size, unless
// given: a reply read a piece at a time keeps only what its entry shows). The peer's bytes
// are outside input: a line break or a control byte of theirs cannot make entries of its
// own, and a peer that never stops cannot fill the log.
QString replyEntry(const QByteArray& reply, qint64 bytes = -1);

inline constexpr qsizetype kReplyEntryBytes = 4096;
// What the peer sends waits in at most this much until the arrival handler reads it, and
// each arrival's entry is of at most this much.
inline constexpr qint64 kReplyBufferBytes = 64 * 1024;

class DevTcpExport {
public:
    explicit DevTcpExport(DevTcpExportState state);

    // Connects the socket's connection, arrival and sent events to the handlers below, and
    // bounds the socket's read buffer.
    void bind(QAbstractSocket& socket);

    void TCP_Connected(QAbstractSocket& socket);
    void TCP_DataAvailable(QAbstractSocket& socket);
    void TCP_SendComplete(QAbstractSocket& socket, bool sent);

private:
    // The document's bytes, or why there is none.
    std::optional<QByteArray> document(QString& why) const;

    DevTcpExportState state_;
};

}  // namespace lanewise::exports
