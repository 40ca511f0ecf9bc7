#include "store/MasterLogGuard.h"

#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "store/MasterLogReader.h"

#include <QFile>
#include <QFileInfo>

namespace lanewise {

namespace {

// Copies a regular file to a new file; the error, or "" when the copy is whole.
QString copyRegularFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!openRegularFile(source)) {
        return QStringLiteral("not a regular file that can be read");
    }
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return target.errorString();
    }
    constexpr qint64 kBlock = 256 * 1024;
    while (!source.atEnd()) {
        const QByteArray block = source.read(kBlock);
        if (block.isEmpty() && source.error() != QFileDevice::NoError) {
            const QString error = source.errorString();
            target.remove();
            return error;
        }
        if (target.write(block) != block.size()) {
            const QString error = target.errorString();
            target.remove();
            return error;
        }
    }
    if (!target.flush()) {
        const QString error = target.errorString();
        target.remove();
        return error;
    }
    return {};
}

}  // namespace

void MasterLogGuard::noteLoad(const masterlog::LoadResult& result) {
    unreadPath_ = result.readWhole() ? QString() : result.path;
}

KeepAside MasterLogGuard::keepAsideBeforeWrite(const QString& path) {
    KeepAside result;
    if (unreadPath_.isEmpty() ||
        QFileInfo(unreadPath_).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) {
        return result;
    }
    const QFileInfo unread(unreadPath_);
    if (!unread.exists()) {
        // Nothing left on disk to protect.
        unreadPath_.clear();
        return result;
    }
    const QDateTime now = clock_ ? clock_() : lanewise::now();
    const QString base =
        unreadPath_ + QStringLiteral(".unread-") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n) {
        target = base + QLatin1Char('-') + QString::number(n);
    }
    // A copy, not a rename: should the rewrite then fail, the master log is still there.
    // Only a regular file is copied: a FIFO or a device in its place would hold the copy
    // for ever, and is nothing to replace either.
    const QString error = copyRegularFile(unreadPath_, target);
    if (!error.isEmpty()) {
        result.status = KeepAside::Status::Failed;
        result.error = error;
        qCWarning(lcLanewise) << "cannot keep the unread master log aside:" << unreadPath_
                              << result.error;
        return result;
    }
    qCDebug(lcLanewise) << "unread master log kept as" << target;
    unreadPath_.clear();
    result.status = KeepAside::Status::Kept;
    result.keptPath = target;
    return result;
}

}  // namespace lanewise
