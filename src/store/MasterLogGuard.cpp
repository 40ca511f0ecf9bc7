#include "store/MasterLogGuard.h"

#include "platform/DebugLog.h"
#include "store/MasterLogReader.h"

#include <QFile>
#include <QFileInfo>

namespace lanewise {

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
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    const QString base =
        unreadPath_ + QStringLiteral(".unread-") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n) {
        target = base + QLatin1Char('-') + QString::number(n);
    }
    // A copy, not a rename: should the rewrite then fail, the master log is still there.
    QFile source(unreadPath_);
    if (!source.copy(target)) {
        result.status = KeepAside::Status::Failed;
        result.error = source.errorString();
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
