#include "export/DevTcpExport.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "export/LogFileName.h"
#include "platform/Dates.h"
#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QAbstractSocket>
#include <QDir>
#include <QObject>
#include <algorithm>

namespace lanewise::exports {

QString tcpDocumentName(const QString& cellText, const QString& logTime) {
    QString name = cellText + logTime;
    for (const QString& separator : {QStringLiteral("/"), QStringLiteral(":")}) {
        name = replaceFirst(name, separator, QString());
        name = replaceFirst(name, separator, QString());
    }
    return name;
}

QByteArray withoutPassword(const QByteArray& document) {
    static const QByteArray open = QByteArrayLiteral("<password>");
    static const QByteArray close = QByteArrayLiteral("</password>");
    QByteArray out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = document.indexOf(open, from);
        if (at < 0) {
            out += document.mid(from);
            return out;
        }
        out += document.mid(from, at + open.size() - from);
        const qsizetype end = document.indexOf(close, at + open.size());
        if (end < 0) {
            // An element that never closes: whatever follows it could be the password.
            return out;
        }
        from = end;
    }
}

QString replyEntry(const QByteArray& reply, qint64 bytes) {
    QString text;
    for (qsizetype i = 0; i < std::min(reply.size(), kReplyEntryBytes); ++i) {
        const auto b = static_cast<quint8>(reply[i]);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            text += QLatin1Char(static_cast<char>(b));
        } else {
            text += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
        }
    }
    return QStringLiteral("Received '%1' (%2 bytes)")
        .arg(text)
        .arg(bytes < 0 ? reply.size() : bytes);
}

DevTcpExport::DevTcpExport(DevTcpExportState state) : state_(std::move(state)) {}

void DevTcpExport::bind(QAbstractSocket& socket) {
    socket.setReadBufferSize(kReplyBufferBytes);
    QObject::connect(&socket, &QAbstractSocket::connected, &socket,
                     [this, &socket] { TCP_Connected(socket); });
    QObject::connect(&socket, &QAbstractSocket::readyRead, &socket,
                     [this, &socket] { TCP_DataAvailable(socket); });
    QObject::connect(&socket, &QAbstractSocket::bytesWritten, &socket, [this, &socket] {
        if (socket.bytesToWrite() == 0) {
            TCP_SendComplete(socket, true);
        }
    });
}

std::optional<QByteArray> DevTcpExport::document(QString& why) const {
    const std::optional<QString> cell =
        state_.firstDateCell ? state_.firstDateCell() : std::nullopt;
    if (!cell) {
        why = QStringLiteral("the log list shows no log");
        return std::nullopt;
    }
    const QDate day = state_.drawlogdate.date();
    const Log* log = day.isValid()
                         ? state_.yeararray.log({day.year(), dayOfYear(day), state_.reallog})
                         : nullptr;
    if (log == nullptr) {
        why = QStringLiteral("no log is shown");
        return std::nullopt;
    }
    const QString name = tcpDocumentName(*cell, log->LogTime);
    if (name.isEmpty() || exportnames::oneComponent(name) != name) {
        why = QStringLiteral("the document name is not one file name");
        return std::nullopt;
    }
    const QString path = QDir(dataFolder()).filePath(name + QStringLiteral(".xml"));
    std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) {
        why = QStringLiteral("the document %1.xml cannot be read").arg(name);
    }
    return bytes;
}

void DevTcpExport::TCP_Connected(QAbstractSocket& socket) {
    qCDebug(lcLanewise) << "is connected event";
    QString why;
    const std::optional<QByteArray> stored = document(why);
    if (!stored) {
        qCDebug(lcLanewise).noquote() << "nothing sent:" << why;
        return;
    }
    const QByteArray sent = withoutPassword(*stored);
    qCDebug(lcLanewise).noquote() << QString::fromUtf8(sent);
    socket.write(sent);
}

void DevTcpExport::TCP_DataAvailable(QAbstractSocket& socket) {
    // Everything waiting is read, and only what the entry shows is kept.
    QByteArray shown;
    qint64 bytes = 0;
    while (socket.bytesAvailable() > 0) {
        const QByteArray piece = socket.read(kReplyBufferBytes);
        if (piece.isEmpty()) {
            break;
        }
        bytes += piece.size();
        shown += piece.left(kReplyEntryBytes - shown.size());
    }
    qCDebug(lcLanewise).noquote() << replyEntry(shown, bytes);
}

void DevTcpExport::TCP_SendComplete(QAbstractSocket&, bool) {
    MsgBox(languageText(texts::TcpSendComplete));
}

}  // namespace lanewise::exports
