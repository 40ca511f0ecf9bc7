#include "platform/Files.h"

#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace lanewise {

namespace {
ReplaceFault& replaceFault() {
    static ReplaceFault fault;
    return fault;
}
}  // namespace

QString dataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/LanewisePro");
}

bool ensureDataFolder() {
    return QDir().mkpath(dataFolder());
}

QString dataFile(const QString& name) {
    return dataFolder() + QLatin1Char('/') + name;
}

void setReplaceFault(ReplaceFault fault) {
    replaceFault() = std::move(fault);
}

WriteResult replaceFile(const QString& path, const QByteArray& bytes, bool ownerOnly) {
    if (replaceFault()) {
        const WriteStatus injected = replaceFault()(path);
        if (injected != WriteStatus::Ok) {
            return {injected, QStringLiteral("injected failure")};
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcLanewise) << "cannot open for writing:" << path << file.errorString();
        return {WriteStatus::CannotOpen, file.errorString()};
    }
    if (ownerOnly) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        qCWarning(lcLanewise) << "write failed:" << path << error;
        return {WriteStatus::WriteFailed, error};
    }
    if (!file.commit()) {
        qCWarning(lcLanewise) << "commit failed:" << path << file.errorString();
        return {WriteStatus::CommitFailed, file.errorString()};
    }
    return {};
}

std::optional<QByteArray> readFileBytes(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

QStringList splitLines(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) {
        data.remove(0, 3);
    }
    QStringList lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0) {
            end = data.size();
        }
        qsizetype stop = end;
        if (stop > start && data.at(stop - 1) == '\r') {
            --stop;
        }
        lines << QString::fromUtf8(data.constData() + start, stop - start);
        start = end + 1;
    }
    return lines;
}

std::optional<QStringList> readLines(const QString& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return splitLines(*bytes);
}

}  // namespace lanewise
